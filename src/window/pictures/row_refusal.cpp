/*
 * Picks the box for a refused row: an unsupported depth gets its own title and text, followed by a
 * blank line and the failure's details, while other reasons go to ShowFailure.
 */
#include "window/pictures/row_refusal.h"

#include "window/captions.h"
#include "window/failure_message.h"
#include "window/qt_text.h"

namespace vantrix {

void ShowRowRefusal(Dialogs& dialogs, const LanguageTexts& texts, const Failure& failure) {
    if (failure.reason == Reason::PictureDepthUnsupported)
        dialogs.showError(Caption(texts, "BmpFormatStr") + QStringLiteral("\n\n") +
                              ShownDetails(failure, texts),
                          Caption(texts, "BmpFormatTitle"));
    else
        ShowFailure(dialogs, texts, Message::OperationFailed, failure);
}

} // namespace vantrix
