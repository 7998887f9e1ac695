#pragma once
// What the documentation's pictures show of each tab on the demo image: a scan of the
// ringtones, a found Chinese string with a filled replacement list, the demo picture table
// with the wallpaper replaced by a picture of another size, fitted, in the preview. Played by
// vantrix-screenshot's --scene option, so that tools/screenshot.sh makes every picture of the
// README and the help pages again.

#include "window/dialogs.h"

#include <QString>

namespace vantrix {

class MainWindow;

// Passes everything to the real dialogs, but answers the next open-file dialog with a
// prepared path, as a user choosing the demo's own table file would.
class SceneDialogs : public Dialogs {
public:
    explicit SceneDialogs(Dialogs& real) : real_(real) {}
    void answerNextOpen(const QString& path) { nextOpen_ = path; }

    using Dialogs::showMessage;
    void showMessage(Message message, const QString& details) override {
        real_.showMessage(message, details);
    }
    ExitAnswer askSaveBeforeExit() override { return real_.askSaveBeforeExit(); }
    bool askLeaveWithoutSaving() override { return real_.askLeaveWithoutSaving(); }
    bool askReplaceFile(const QString& file) override { return real_.askReplaceFile(file); }
    void showError(const QString& text, const QString& title = QString()) override {
        real_.showError(text, title);
    }
    QString openFile(const QString& filter, const QString& startFolder) override;
    QString saveFile(const QString& filter, const QString& startFolder) override {
        return real_.saveFile(filter, startFolder);
    }
    QString chooseFolder(const QString& startFolder) override {
        return real_.chooseFolder(startFolder);
    }
    QColor chooseColour(const QColor& initial, const QString& title) override {
        return real_.chooseColour(initial, title);
    }
    bool openExternally(const QUrl& url) override { return real_.openExternally(url); }

private:
    Dialogs& real_;
    QString nextOpen_;
};

// Plays the scene of tab (0 ringtones ... 4 about) on the demo image in demoFolder.
void PlayScene(MainWindow& window, int tab, const QString& demoFolder, SceneDialogs& dialogs);

} // namespace vantrix
