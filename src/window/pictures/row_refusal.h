#pragma once
// How the pictures tab says that a row was refused: a depth no writer draws keeps the BMP
// writers' own box, now naming the row; any other refusal is message OperationFailed.

#include "files/failure.h"
#include "settings/language_texts.h"
#include "window/dialogs.h"

namespace vantrix {

void ShowRowRefusal(Dialogs& dialogs, const LanguageTexts& texts, const Failure& failure);

} // namespace vantrix
