#include "screenshot_scene.h"

#include "window/main_window.h"
#include "window/pictures/picture_controls.h"
#include "window/pictures/picture_tab.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"
#include "window/strings/string_controls.h"
#include "window/strings/string_tab.h"

#include <QLineEdit>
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
            }
        }
        break;
    default:
        break;
    }
}

} // namespace vantrix
