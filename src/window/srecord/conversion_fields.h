#pragma once
// The fields both conversion panels are made of: rows of controls, boxes for hexadecimal
// numbers and paths, and the open dialog that fills a path box.

#include "window/dialogs.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>

class QHBoxLayout;
class QLineEdit;
class QWidget;

namespace vantrix {

// One row of controls; nullptr stands for a stretch that takes the free width.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets);
// Enables or disables every one of widgets, as the options in use call for.
void SetEnabled(std::initializer_list<QWidget*> widgets, bool enabled);

// A box sized for digits characters. No maximum length: a pasted "0x1000" would be cut before
// the validator could drop its prefix.
QLineEdit* HexBox(const char* name, int digits, const QString& text);
// A box for a hexadecimal number of at most digits digits.
QLineEdit* HexInputBox(const char* name, int digits, const QString& text);

// The path a text box holds, in the '/' form the engine works with.
std::string PathOf(const QLineEdit* box);
// A hex text box read as a byte; the boxes take at most two digits, so it never overflows.
std::uint8_t HexByteOf(const QLineEdit* box);
// A hex text box read as an address; nullopt above 7FFFFFFF.
std::optional<std::uint32_t> HexAddressOf(const QLineEdit* box);

// The open dialog starts in folder and remembers the chosen file's folder there; the chosen
// file goes into box.
void OpenInto(Dialogs& dialogs, QLineEdit* box, const QString& filter, std::string& folder);

} // namespace vantrix
