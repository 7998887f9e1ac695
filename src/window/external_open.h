#pragma once
// Handing a file or a web address to the desktop's default program, and saying so when no
// program takes it: without a word the user would think the click was lost.

#include "settings/language_texts.h"
#include "window/dialogs.h"

#include <QUrl>

namespace vantrix {

// Opens url with the desktop's default program; when none takes it, a box names the file or
// address (NoHandlerStr of the language, %1 the file or address).
void OpenExternallyOrSay(Dialogs& dialogs, const LanguageTexts& texts, const QUrl& url);

} // namespace vantrix
