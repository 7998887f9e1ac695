#pragma once
// A validator for boxes that take a hexadecimal number: digits only, at most a given count.
// A "0x" prefix and surrounding blanks, as a value pasted from a listing carries them, are
// dropped rather than counted, so what the box shows is exactly what is read.

#include <QValidator>

namespace vantrix {

class HexDigitsValidator : public QValidator {
public:
    HexDigitsValidator(int maxDigits, QObject* parent);

    State validate(QString& input, int& pos) const override;

private:
    int maxDigits_;
};

} // namespace vantrix
