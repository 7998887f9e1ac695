#pragma once
// A catalogue message with what failed below it: the file, the line and the reason, in the
// words of the language applied last.

#include "files/failure.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "window/dialogs.h"
#include "window/qt_text.h"

namespace vantrix {

inline void ShowFailure(Dialogs& dialogs, const LanguageTexts& texts, Message message,
                        const Failure& failure) {
    dialogs.showMessage(message, ToQt(FailureDetails(failure, texts)));
}

} // namespace vantrix
