/*
 * Decides whether a conversion may write its output and turns its result into a message box.
 * Errors from both mayWrite and showFailure pass through showError, which takes the language text
 * or, if that is empty, the text its caller supplies.
 */
#include "window/srecord/conversion_messages.h"

#include "files/output_file.h"
#include "window/qt_text.h"

#include <QFileInfo>

namespace vantrix {

bool ConversionMessages::mayWrite(const std::string& output, const std::string& input) {
    if (const Failure refusal = GuardOutput(output, {input, image_.ImagePath})) {
        // The empty second value holds the place of the line number, so the reason stays %3 as in
        // showFailure, which uses the same key.
        showError("ConvertWriteFailedStr",
                  {ToStd(ShownPath(output)), "", ReasonText(refusal, texts_)},
                  EnglishText(refusal));
        return false;
    }
    // Asked only after the guard has passed, so the user never agrees to a replacement that is
    // then refused.
    return !QFileInfo::exists(ToQt(output)) || dialogs_.askReplaceFile(ShownPath(output));
}

void ConversionMessages::showDone(Message message, const std::string& output) {
    dialogs_.showMessage(message, ToQt(FileDetails(ToStd(ShownPath(output)), texts_)));
}

void ConversionMessages::showFailure(const ConvertResult& result, const std::string& input,
                                     const std::string& output, Direction direction) {
    // Each status that leaves the switch by break sets key; only CannotWrite turns the blame from
    // the input to the output.
    const char* key = nullptr;
    const std::string* file = &input;
    switch (result.status) {
    case ConvertStatus::Done:
    case ConvertStatus::Stopped: // the user asked for it: nothing to tell
        return;
    case ConvertStatus::BadRange:
        dialogs_.showMessage(Message::EndNotAboveStart);
        return;
    case ConvertStatus::CannotRead:
        key = "ConvertReadFailedStr";
        break;
    case ConvertStatus::BadRecord:
        key = "ConvertBadRecordStr";
        break;
    case ConvertStatus::AddressTooBig:
        // An S-record names the line of the address; a binary file is too long as a whole.
        key = direction == Direction::S3ToBin ? "ConvertAddressLimitStr" : "ConvertFileLimitStr";
        break;
    case ConvertStatus::EmptyInput:
        key = "ConvertEmptyInputStr";
        break;
    case ConvertStatus::CannotWrite:
        key = "ConvertWriteFailedStr";
        file = &output;
        break;
    }
    const std::string line = std::to_string(result.failure.line);
    const std::string reason = ReasonText(result.failure, texts_);
    // "file:line: reason", as compilers name a place, when the language lacks the text.
    const std::string shown = ToStd(ShownPath(*file));
    const std::string plain = shown + (result.failure.line > 0 ? ":" + line : "") + ": " + reason;
    showError(key, {shown, line, reason}, plain);
}

void ConversionMessages::showError(const char* key, std::initializer_list<std::string_view> values,
                                   const std::string& withoutText) {
    const std::string& text = texts_.text(key);
    dialogs_.showError(ToQt(text.empty() ? withoutText : FillPlaceholders(text, values)));
}

} // namespace vantrix
