/*
 * Builds the widgets of the pictures tab and sets their texts. The constructor makes the table
 * group with its buttons and popup menu, has buildPreview make the preview column, and puts the
 * two side by side. The widgets are kept in members, and the texts given at creation stand until
 * applyLanguage replaces those that have a caption in the language texts.
 */
#include "pictures/window/picture_tab.h"

#include "app/window/captions.h"
#include "app/window/named_widgets.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrix {

// The state, dialogs and shell are kept as references, so they must outlive the tab.
PictureTab::PictureTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs), shell_(shell) {
    Frame16 = Named<QGroupBox>("Frame16", tr("Picture table"));
    // The seven columns stand in the order of PictureRow's fields, from number to depth;
    // applyLanguage sets its headings in the same order.
    ListView5 =
        MakeListView("ListView5",
                     {QStringLiteral("编号"), QStringLiteral("图片名称"),
                      QStringLiteral("起始地址"), QStringLiteral("帧数"),
                      QStringLiteral("每帧大小"), QStringLiteral("尺寸"), QStringLiteral("颜色")},
                     Frame16);
    OpenPicTable = Named<QPushButton>("OpenPicTable", tr("Open table"));
    SavePicTable = Named<QPushButton>("SavePicTable", tr("Save table"));
    Check1 = Named<QCheckBox>("Check1", QStringLiteral("自动计算图片大小"));
    Label25 = Named<QLabel>("Label25", QStringLiteral("地址偏移："));
    Text21 = Named<QLineEdit>("Text21");

    auto* offset = new QHBoxLayout;
    offset->addWidget(Label25);
    offset->addWidget(Text21, 1);
    auto* buttons = new QGridLayout;
    buttons->addWidget(OpenPicTable, 0, 0);
    buttons->addWidget(SavePicTable, 0, 1);
    buttons->addWidget(Check1, 1, 0);
    buttons->addLayout(offset, 1, 1);
    // Installed on Frame16, this layout makes the widgets placed in it and in the layouts nested
    // in it children of Frame16, which then deletes them.
    auto* tableLayout = new QVBoxLayout(Frame16);
    tableLayout->addWidget(ListView5);
    tableLayout->addLayout(buttons);

    // The menu is in no layout, so it is given the tab as its parent here.
    menufile5 = Named<QMenu>("menufile5", this);
    AddNamedAction(menufile5, "outputpic", tr("Export selected"));
    AddNamedAction(menufile5, "outputpicall", tr("Export all"));
    AddNamedAction(menufile5, "outputpics3", tr("Write S-record file"));
    AttachPopup(ListView5, menufile5);

    auto* layout = new QHBoxLayout(this);
    // Only the table group has a stretch factor, so it takes the extra width when the tab grows.
    layout->addWidget(Frame16, 1);
    layout->addWidget(buildPreview());
}

// Assigns the preview members, so it is to run once: a second call would point them at new widgets
// while the first set stayed in the tab.
QWidget* PictureTab::buildPreview() {
    auto* preview = new QWidget(this);
    Picture2 = Named<QLabel>("Picture2");
    // Room for the 128 x 160 pixels of the tooltip plus the box line, one pixel on each side: 128
    // + 2 = 130 and 160 + 2 = 162.
    Picture2->setFixedSize(130, 162);
    Picture2->setFrameShape(QFrame::Box);
    Picture2->setAlignment(Qt::AlignCenter);
    Picture2->setToolTip(QStringLiteral("Max pixel: 128 x 160"));

    Label28 = Named<QLabel>("Label28", QStringLiteral("当前地址："));
    Text15 = Named<QLineEdit>("Text15");
    Label30 = Named<QLabel>("Label30", QStringLiteral("当前帧数："));
    Text16 = Named<QLineEdit>("Text16");
    Slider1 = Named<QSlider>("Slider1", Qt::Horizontal);
    Slider1->setRange(1, 10);
    Slider1->setValue(5); // the animation starts at 500 ms per frame
    RepeatPlay = Named<QCheckBox>("RepeatPlay", QStringLiteral("重复"));

    PlayPicture = Named<QPushButton>("PlayPicture", QStringLiteral("▶"));
    PausePlay = Named<QPushButton>("PausePlay", QStringLiteral("❚❚"));
    StopPlay = Named<QPushButton>("StopPlay", QStringLiteral("■"));
    PreviousPicture = Named<QPushButton>("PreviousPicture", QStringLiteral("◀◀"));
    nextpicture = Named<QPushButton>("nextpicture", QStringLiteral("▶▶"));
    auto* controls = new QHBoxLayout;
    // The order of this list is the order on screen, from left to right, and differs from the
    // order of creation.
    for (QPushButton* button : {PreviousPicture, PlayPicture, PausePlay, StopPlay, nextpicture}) {
        button->setEnabled(false); // enabled once a row has been shown
        button->setFixedWidth(32);
        controls->addWidget(button);
    }

    auto* fields = new QFormLayout;
    fields->addRow(Label28, Text15);
    fields->addRow(Label30, Text16);
    auto* layout = new QVBoxLayout(preview);
    layout->addWidget(Picture2, 0, Qt::AlignHCenter);
    layout->addLayout(fields);
    layout->addLayout(controls);
    layout->addWidget(Slider1);
    layout->addWidget(RepeatPlay);
    // Takes up the spare height, so that the controls stay together at the top.
    layout->addStretch();
    return preview;
}

void PictureTab::applyLanguage(const LanguageTexts& texts) {
    // The title's key is "Frame16Name", not the widget's own name, so it is set apart from the
    // captions found by name.
    Frame16->setTitle(Caption(texts, "Frame16Name"));
    SetCaptionsByName(texts, {OpenPicTable, SavePicTable, RepeatPlay});
    SetHeaders(ListView5, texts,
               {"Listview5Header1", "Listview5Header2", "Listview5Header3", "Listview5Header4",
                "Listview5Header5", "Listview5Header6", "Listview5Header7"});
    // The five playback buttons are in neither list: they bear symbols, which stay the same in
    // every language.
    SetCaptionsByName(texts, {Label28, Label30, Check1, Label25});
    SetEntryCaptions(menufile5, texts);
}

} // namespace vantrix
