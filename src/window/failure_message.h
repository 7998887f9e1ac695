#pragma once
// A catalogue message with what failed below it: the file, the line and the reason, in the
// words of the language applied last, the files named as the platform writes them (with
// backslashes on Windows).

#include "files/failure.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "window/dialogs.h"
#include "window/qt_text.h"

namespace vantrix {

inline QString ShownDetails(Failure failure, const LanguageTexts& texts) {
    failure.file = ToStd(ShownPath(failure.file));
    // The reasons whose first value is a file or folder too.
    if ((failure.reason == Reason::OutputIsInput || failure.reason == Reason::FolderNotWritable) &&
        !failure.values.empty())
        failure.values[0] = ToStd(ShownPath(failure.values[0]));
    return ToQt(FailureDetails(failure, texts));
}

inline void ShowFailure(Dialogs& dialogs, const LanguageTexts& texts, Message message,
                        const Failure& failure) {
    dialogs.showMessage(message, ShownDetails(failure, texts));
}

} // namespace vantrix
