#pragma once
// Setting captions from the current language texts.

#include "settings/language_texts.h"

#include <QMenu>
#include <QString>
#include <QTreeWidget>
#include <QWidget>

#include <initializer_list>
#include <string_view>

namespace vantrix {

// The text of a key as a QString; empty when the language file lacks it.
QString Caption(const LanguageTexts& texts, std::string_view key);

// Column headers of a list view, one key per column in column order; the columns then fit.
void SetHeaders(QTreeWidget* list, const LanguageTexts& texts,
                std::initializer_list<const char*> keys);

// Each button or label takes the text of the key named like the control (its objectName).
void SetCaptionsByName(const LanguageTexts& texts, std::initializer_list<QWidget*> controls);

// Each control takes as its tip the text of the key named like the control with "Tip" added.
void SetTipsByName(const LanguageTexts& texts, std::initializer_list<QWidget*> controls);

// Every entry of a menu takes the text of the key named like the entry (its objectName).
void SetEntryCaptions(QMenu* menu, const LanguageTexts& texts);

} // namespace vantrix
