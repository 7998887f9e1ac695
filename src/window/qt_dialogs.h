#pragma once
// The real dialogs: QMessageBox for the catalogue, QFileDialog for files and folders,
// QColorDialog for colours, QDesktopServices for the default handler.

#include "settings/language_texts.h"
#include "window/dialogs.h"

class QWidget;

namespace vantrix {

class QtDialogs : public Dialogs {
public:
    // owner parents every box (centred over the window); texts is the current language of
    // the window, read at each call so a language switch shows at once.
    void attach(QWidget* owner, const LanguageTexts* texts);

    using Dialogs::showMessage;
    void showMessage(Message message, const QString& details) override;
    ExitAnswer askSaveBeforeExit() override;
    bool askLeaveWithoutSaving() override;
    bool askReplaceFile(const QString& file) override;
    void showError(const QString& text, const QString& title = QString()) override;
    QString openFile(const QString& filter, const QString& startFolder) override;
    QString saveFile(const QString& filter, const QString& startFolder) override;
    QString chooseFolder(const QString& startFolder) override;
    QColor chooseColour(const QColor& initial, const QString& title) override;
    bool openExternally(const QUrl& url) override;

private:
    const LanguageTexts& texts() const;

    QWidget* owner_ = nullptr;
    const LanguageTexts* texts_ = nullptr;
};

} // namespace vantrix
