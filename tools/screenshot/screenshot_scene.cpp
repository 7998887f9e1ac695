#include "screenshot_scene.h"

#include "window/main_window.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_replacer.h"
#include "window/pictures/picture_tab.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"
#include "window/strings/string_controls.h"
#include "window/strings/string_tab.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <utility>

namespace vantrix {

namespace {

// Searches text in the handset form and lists it with its new text, as a user types them.
void ListReplacement(StringTab& tab, const QString& text, const QString& newText) {
    tab.findChild<QLineEdit*>(QString::fromLatin1(kSearchTextBox))->setText(text);
    tab.searchText();
    tab.findChild<QLineEdit*>(QString::fromLatin1(kNewTextBox))->setText(newText);
    tab.addToList();
}

// Makes the row whose first cell is text the only selected row of the tab's list named name.
void SelectRow(QWidget& tab, const char* name, const QString& text) {
    auto* list = tab.findChild<QTreeWidget*>(QString::fromLatin1(name));
    if (list == nullptr)
        return;
    const QList<QTreeWidgetItem*> found = list->findItems(text, Qt::MatchExactly, 0);
    list->clearSelection();
    if (!found.isEmpty()) {
        list->setCurrentItem(found.front());
        found.front()->setSelected(true);
    }
}

// A square picture of an evening sky, to be fitted into the wallpaper's place.
QImage EveningSky() {
    QImage picture(160, 160, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient sky(0, 0, 0, picture.height());
    sky.setColorAt(0, QColor(28, 52, 128));
    sky.setColorAt(0.65, QColor(236, 132, 64));
    sky.setColorAt(1, QColor(252, 208, 120));
    painter.fillRect(picture.rect(), sky);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 120));
    painter.drawEllipse(QPoint(104, 100), 22, 22);
    painter.setBrush(QColor(36, 84, 52));
    painter.drawEllipse(QRect(-60, 118, 200, 120));
    painter.setBrush(QColor(24, 60, 40));
    painter.drawEllipse(QRect(60, 128, 180, 100));
    return picture;
}

// Replaces the frame shown with the evening sky, fitted onto the background, as a user choosing
// a picture file of another size would.
void ReplaceShownPicture(PictureTab& pictures, SceneDialogs& dialogs) {
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("evening.png"));
    if (!folder.isValid() || !EveningSky().save(file))
        return;
    if (auto* fit = pictures.findChild<QCheckBox*>(QString::fromLatin1(kFitPictureBox)))
        fit->setChecked(true);
    dialogs.answerNextOpen(file);
    pictures.replacer().replaceShownFrame();
}

} // namespace

QString SceneDialogs::openFile(const QString& filter, const QString& startFolder) {
    if (!nextOpen_.isEmpty())
        return std::exchange(nextOpen_, QString());
    return real_.openFile(filter, startFolder);
}

void PlayScene(MainWindow& window, int tab, const QString& demoFolder, SceneDialogs& dialogs) {
    switch (tab) {
    case 0:
        if (auto* ringtones = window.findChild<RingtoneTab*>()) {
            ringtones->setBrowserFolder(demoFolder);
            ringtones->findRingtones();
            // The first step of a replacement: a file of the demo folder paired with slot 002.
            SelectRow(*ringtones, kRingtoneFileList, QStringLiteral("melody.mmf"));
            ringtones->addSelectedFiles();
            SelectRow(*ringtones, kToneTable, QStringLiteral("002"));
            ringtones->addSelectedTones();
        }
        break;
    case 1:
        if (auto* strings = window.findChild<StringTab*>()) {
            // In the order they lie in the image: each search goes on from the last one.
            ListReplacement(*strings, QStringLiteral("欢迎使用"), QStringLiteral("欢迎"));
            ListReplacement(*strings, QStringLiteral("设置"), QStringLiteral("设定"));
        }
        break;
    case 2:
        if (auto* pictures = window.findChild<PictureTab*>()) {
            dialogs.answerNextOpen(demoFolder + QStringLiteral("/demo.pictures.txt"));
            pictures->openTable();
            auto* list = pictures->findChild<QTreeWidget*>(QString::fromLatin1(kPictureList));
            if (list != nullptr && list->topLevelItemCount() > 4) {
                list->setCurrentItem(list->topLevelItem(4)); // the 16-bit wallpaper
                pictures->showCurrentRow();
                ReplaceShownPicture(*pictures, dialogs);
            }
        }
        break;
    default:
        break;
    }
}

} // namespace vantrix
