/*
 * Builds the rows and boxes of both conversion panels and reads the boxes back as paths and
 * numbers. The two number readers differ on unreadable text: HexByteOf gives 0, while HexAddressOf
 * leaves the decision to its caller.
 */
#include "window/srecord/conversion_fields.h"

#include "text/hex_text.h"
#include "window/file_choice.h"
#include "window/hex_digits_validator.h"
#include "window/named_widgets.h"
#include "window/qt_text.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QWidget>

namespace vantrix {

QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
    // The row has no parent yet: the caller must add it to a layout, which takes ownership.
    auto* row = new QHBoxLayout;
    for (QWidget* widget : widgets) {
        if (widget)
            row->addWidget(widget);
        else
            row->addStretch(1);
    }
    return row;
}

void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled) {
    for (QWidget* widget : widgets)
        widget->setEnabled(enabled);
}

QLineEdit* HexBox(const char* name, int digits, const QString& text) {
    auto* box = Named<QLineEdit>(name, text);
    // Eight digits get the width of ten W's.
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * (digits + 2));
    return box;
}

QLineEdit* HexInputBox(const char* name, int digits, const QString& text) {
    QLineEdit* box = HexBox(name, digits, text);
    // The box is the validator's parent and deletes it.
    box->setValidator(new HexDigitsValidator(digits, box));
    return box;
}

std::string PathOf(const QLineEdit* box) {
    return TypedPath(box->text());
}

std::uint8_t HexByteOf(const QLineEdit* box) {
    return static_cast<std::uint8_t>(ParseHexNumber(ToStd(box->text())).value_or(0));
}

std::optional<std::uint32_t> HexAddressOf(const QLineEdit* box) {
    // The parser's signed 32-bit result sets the 7FFFFFFF limit.
    const std::optional<std::int32_t> value = ParseHexNumber(ToStd(box->text()));
    return value ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*value)) : std::nullopt;
}

void OpenInto(Dialogs& dialogs, QLineEdit* box, const QString& filter, std::string& folder) {
    const std::string chosen = OpenFileIn(dialogs, filter, folder);
    // An empty choice keeps the path already in the box.
    if (!chosen.empty())
        box->setText(ShownPath(chosen));
}

} // namespace vantrix
