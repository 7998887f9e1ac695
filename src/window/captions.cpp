/*
 * Writes captions from the language texts into widgets, looked up by key. For controls and menu
 * entries the objectName is the key, so renaming an object changes which text it gets. Everything
 * goes through Caption, and a later call with other texts switches the language in place.
 */
#include "window/captions.h"

#include "window/named_widgets.h"
#include "window/qt_text.h"

#include <QAbstractButton>
#include <QLabel>

namespace vantrix {

QString Caption(const LanguageTexts& texts, std::string_view key) {
    return ToQt(texts.text(key));
}

void SetHeaders(QTreeWidget* list, const LanguageTexts& texts,
                std::initializer_list<const char*> keys) {
    QStringList headers;
    for (const char* key : keys)
        headers << Caption(texts, key);
    list->setHeaderLabels(headers);
    FitColumns(list);
}

void SetCaptionsByName(const LanguageTexts& texts, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls) {
        const QString caption = Caption(texts, ToStd(control->objectName()));
        // A control that is neither button nor label is passed over.
        if (auto* button = qobject_cast<QAbstractButton*>(control))
            button->setText(caption);
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->setText(caption);
    }
}

void SetTipsByName(const LanguageTexts& texts, std::initializer_list<QWidget*> controls) {
    for (QWidget* control : controls)
        control->setToolTip(Caption(texts, ToStd(control->objectName()) + "Tip"));
}

void SetEntryCaptions(QMenu* menu, const LanguageTexts& texts) {
    // Separators and unnamed entries have no key, so they keep what they show.
    for (QAction* entry : menu->actions())
        if (!entry->isSeparator() && !entry->objectName().isEmpty())
            entry->setText(Caption(texts, ToStd(entry->objectName())));
}

} // namespace vantrix
