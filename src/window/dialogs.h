#pragma once
// The one seam for modal interaction and the desktop. Every message box and file dialog of the
// workbench, and every hand-over to the default handler, goes through this interface: QtDialogs
// shows real ones, the GUI tests use a scripted fake.

#include "settings/message_catalogue.h"

#include <QColor>
#include <QString>
#include <QUrl>

namespace vantrix {

enum class ExitAnswer { Yes, No, Cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // A catalogue message of the current language (the exit question and 14 show nothing).
    // details, when not empty, follow its text on lines of their own: what failed, in the
    // language's words (the file, the line, the reason).
    virtual void showMessage(Message message, const QString& details) = 0;
    void showMessage(Message message) { showMessage(message, QString()); }
    // The Yes/No/Cancel question asked at exit while an ARM image has unsaved patches.
    virtual ExitAnswer askSaveBeforeExit() = 0;
    // Asked at exit when that save failed: true leaves without saving, false keeps the window.
    virtual bool askLeaveWithoutSaving() = 0;
    // Asked before an output replaces an existing file that no file dialog confirmed (the
    // S-record tab writes beside its input): true replaces it, false leaves it as it is.
    virtual bool askReplaceFile(const QString& file) = 0;
    // A plain error box outside the catalogue (failed save, the BMP writer's refusal); an
    // empty title shows the catalogue's first message title.
    virtual void showError(const QString& text, const QString& title = QString()) = 0;

    // File dialogs: filter is a Qt name filter (CatalogueFilter), startFolder a '/'-separated
    // folder. An empty result means the user cancelled.
    virtual QString openFile(const QString& filter, const QString& startFolder) = 0;
    virtual QString saveFile(const QString& filter, const QString& startFolder) = 0;
    // The chosen folder with a trailing '/', or empty when cancelled.
    virtual QString chooseFolder(const QString& startFolder) = 0;
    // A colour chosen starting from initial, under title; an invalid colour when cancelled.
    virtual QColor chooseColour(const QColor& initial, const QString& title) = 0;

    // Hands a file (QUrl::fromLocalFile) or a web address to the desktop's default handler,
    // without waiting for it. False when no handler took it.
    virtual bool openExternally(const QUrl& url) = 0;
};

} // namespace vantrix
