/*
 * Hands a URL to the desktop and, if that fails, shows an error naming the target, or just the
 * target when the language has no text for it.
 */
#include "app/window/external_open.h"

#include "app/window/qt_text.h"
#include "files/failure.h"

namespace vantrix {

void OpenExternallyOrSay(Dialogs& dialogs, const LanguageTexts& texts, const QUrl& url) {
    if (dialogs.openExternally(url))
        return;
    const QString shown = url.isLocalFile() ? url.toLocalFile() : url.toDisplayString();
    const std::string& text = texts.text("NoHandlerStr");
    dialogs.showError(text.empty() ? shown : ToQt(FillPlaceholders(text, {ToStd(shown)})));
}

} // namespace vantrix
