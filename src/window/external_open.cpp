/*
 * Tries the desktop's handler first and shows an error box only when that reports failure.
 */
#include "window/external_open.h"

#include "files/failure.h"
#include "window/qt_text.h"

namespace vantrix {

void OpenExternallyOrSay(Dialogs& dialogs, const LanguageTexts& texts, const QUrl& url) {
    if (dialogs.openExternally(url))
        return;
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    const std::string& text = texts.text("NoHandlerStr");
    // Without a text in the language, the bare file or address is shown.
    dialogs.showError(text.empty() ? shown : ToQt(FillPlaceholders(text, {ToStd(shown)})));
}

} // namespace vantrix
