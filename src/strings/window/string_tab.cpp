/*
 * Builds the widgets of the tab that searches for strings and lists their replacements, and renews
 * their captions when the language changes. The constructor creates the seven shared labels, then
 * three builders place them in the search, found-string and replacement-list frames. The builders
 * store their widgets in members that showOutputEntries and applyLanguage use without a null
 * check, so a widget must be created in its builder before either of them can touch it. Label
 * names serve both as widget names and as keys into the language texts, so the two uses must stay
 * in step.
 */
#include "strings/window/string_tab.h"

#include "app/window/captions.h"
#include "app/window/named_widgets.h"
#include "app/window/output_entries.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vantrix {

namespace {

// Label8 to Label14 with their built-in captions, in the order the layout shows them.
constexpr const char* kLabelNames[7] = {"Label8",  "Label9",  "Label10", "Label11",
                                        "Label12", "Label13", "Label14"};

// Read-only rather than disabled, so the user can still select and copy the value.
QLineEdit* ReadOnlyField(const char* name) {
    auto* field = Named<QLineEdit>(name);
    field->setReadOnly(true);
    return field;
}

} // namespace

StringTab::StringTab(ImageState& state, Dialogs& dialogs, ShellAccess& shell, QWidget* parent)
    : QWidget(parent), state_(state), dialogs_(dialogs), shell_(shell) {
    // The position in this list ties a caption to its name in kLabelNames and to the row that uses
    // it: index 6, "Count:", belongs to Label14 and stands beside Text4.
    const QStringList builtIn = {tr("Found:"),    tr("Start: 0x"), tr("End: 0x"), tr("Size:"),
                                 tr("New text:"), tr("Output:"),   tr("Count:")};
    // The labels must exist before the builders run: buildSearch places labels_[6],
    // buildReplacement labels_[0] to labels_[4], and buildList labels_[5].
    for (int i = 0; i < 7; ++i)
        labels_[i] = Named<QLabel>(kLabelNames[i], builtIn[i]);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(buildSearch());
    top->addWidget(buildReplacement());
    layout->addLayout(top);
    // Stretch 1 gives the spare height to the list, while the two upper frames keep their own.
    layout->addWidget(buildList(), 1);
}

QGroupBox* StringTab::buildSearch() {
    Frame10 = Named<QGroupBox>("Frame10", tr("Search"));
    Label4 = Named<QLabel>("Label4", tr("Text to find:"));
    Text11 = Named<QLineEdit>("Text11");
    Option1 = Named<QRadioButton>("Option1", tr("Chinese characters"));
    Option2 = Named<QRadioButton>("Option2", tr("English characters"));
    Option1->setChecked(true);
    // The group makes the two options exclude each other, and the frame owns it, so it is deleted
    // together with the frame.
    auto* encoding = new QButtonGroup(Frame10);
    encoding->addButton(Option1);
    encoding->addButton(Option2);
    SearchBegin = Named<QCheckBox>("SearchBegin", tr("From the start"));
    SeachString = Named<QPushButton>("SeachString", tr("Search"));
    Text4 = ReadOnlyField("Text4");

    auto* layout = new QFormLayout(Frame10);
    layout->addRow(Label4, Text11);
    layout->addRow(Option1, Option2);
    layout->addRow(SearchBegin, SeachString);
    layout->addRow(labels_[6], Text4);
    return Frame10;
}

QGroupBox* StringTab::buildReplacement() {
    Frame11 = Named<QGroupBox>("Frame11", tr("Found string"));
    Text10 = ReadOnlyField("Text10");
    Text9 = ReadOnlyField("Text9");
    Text8 = ReadOnlyField("Text8");
    Text7 = Named<QLineEdit>("Text7");
    Add2List = Named<QPushButton>("Add2List", tr("Add to list"));

    auto* layout = new QFormLayout(Frame11);
    layout->addRow(labels_[0]);
    layout->addRow(labels_[1], Text10);
    layout->addRow(labels_[2], Text9);
    layout->addRow(labels_[3], Text8);
    layout->addRow(labels_[4], Text7);
    layout->addRow(Add2List);
    return Frame11;
}

QGroupBox* StringTab::buildList() {
    Frame13 = Named<QGroupBox>("Frame13", tr("Replacement list"));
    ListView2 = MakeListView(
        "ListView2", {QString(), tr("Start"), tr("End"), tr("New text"), tr("Size")}, Frame13);
    Option3 = Named<QRadioButton>("Option3", tr("Chinese characters"));
    Option4 = Named<QRadioButton>("Option4", tr("English characters"));
    Option3->setChecked(true);
    // A second group, apart from the one in buildSearch, keeps the choice for the output
    // independent of the choice for the search.
    auto* encoding = new QButtonGroup(Frame13);
    encoding->addButton(Option3);
    encoding->addButton(Option4);

    auto* options = new QHBoxLayout;
    options->addWidget(labels_[5]);
    options->addWidget(Option3);
    options->addWidget(Option4);
    options->addStretch();
    auto* layout = new QVBoxLayout(Frame13);
    layout->addWidget(ListView2);
    layout->addLayout(options);

    menufile4 = Named<QMenu>("menufile4", this);
    AddNamedAction(menufile4, "Removeone", tr("Remove"));
    AddNamedAction(menufile4, "Removeall", tr("Remove all"));
    menufile4->addSeparator();
    outputStrS3 = AddNamedAction(menufile4, "outputStrS3", tr("Write S-record file"));
    outputStraxf = AddNamedAction(menufile4, "outputStraxf", tr("Patch ARM image"));
    // Hidden until showOutputEntries hands both output entries and the image type to
    // ShowOutputEntries.
    outputStraxf->setVisible(false);
    AttachPopup(ListView2, menufile4);
    return Frame13;
}

void StringTab::showOutputEntries(const std::string& imageType) {
    ShowOutputEntries(outputStrS3, outputStraxf, imageType);
}

void StringTab::applyLanguage(const LanguageTexts& texts) {
    Frame10->setTitle(Caption(texts, "Frame10Name"));
    Frame11->setTitle(Caption(texts, "Frame11Name"));
    Frame13->setTitle(Caption(texts, "Frame13Name"));
    // One key for each column of ListView2, in column order; the first column has an empty title
    // until this runs.
    SetHeaders(ListView2, texts,
               {"Listview2Header1", "Listview2Header2", "Listview2Header3", "Listview2Header4",
                "Listview2Header5"});
    SetCaptionsByName(
        texts, {SeachString, Add2List, Option1, Option2, Option3, Option4, SearchBegin, Label4});
    for (int i = 0; i < 7; ++i)
        labels_[i]->setText(Caption(texts, kLabelNames[i]));
    SetEntryCaptions(menufile4, texts);
}

} // namespace vantrix
