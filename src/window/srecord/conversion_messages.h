#pragma once
// What both conversion panels tell the user: whether an output may be written, the done box,
// and the error boxes of a failed conversion, in the language applied last.

#include "image/image_state.h"
#include "settings/language_texts.h"
#include "settings/message_catalogue.h"
#include "srecord/s3_convert.h"
#include "window/dialogs.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace vantrix {

enum class Direction { S3ToBin, BinToS3 };

class ConversionMessages {
public:
    // image is the open one, which no output may replace.
    ConversionMessages(Dialogs& dialogs, const ImageState& image)
        : dialogs_(dialogs), image_(image) {}

    void applyLanguage(const LanguageTexts& texts) { texts_ = texts; }
    const LanguageTexts& texts() const { return texts_; }

    // Whether output may be written: never over input or the open image (a box says why), and
    // over another existing file only when the user says so. Asked before anything is read.
    bool mayWrite(const std::string& output, const std::string& input);
    // The done box of a conversion, naming the file written.
    void showDone(Message message, const std::string& output);
    // The error box of a failed conversion, naming the file and the reason; nothing for a
    // stop the user asked for.
    void showFailure(const ConvertResult& result, const std::string& input,
                     const std::string& output, Direction direction);
    // The error box with the language text of key, its %1, %2... filled with values. A
    // language file written before the key existed holds it empty: withoutText, in no
    // language's words, then keeps the box from showing nothing.
    void showError(const char* key, std::initializer_list<std::string_view> values,
                   const std::string& withoutText);

private:
    Dialogs& dialogs_;
    const ImageState& image_;
    LanguageTexts texts_;
};

} // namespace vantrix
