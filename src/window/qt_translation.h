#pragma once
// Qt's own texts (file dialogs, the standard buttons of message boxes) in the locale a
// language file names, from the translations that come with Qt.

#include <QString>
#include <QTranslator>

#include <memory>

namespace vantrix {

class QtTranslation {
public:
    QtTranslation() = default;
    QtTranslation(const QtTranslation&) = delete;
    QtTranslation& operator=(const QtTranslation&) = delete;

    // Installs Qt's translation for localeName (e.g. "zh_CN") in place of the one installed
    // before. An empty or unknown name, or a locale Qt has no translation for, leaves Qt's
    // English. True when a translation is installed.
    bool apply(const QString& localeName);

    // Where Qt's translation files are looked for.
    static QString folder();

private:
    std::unique_ptr<QTranslator> installed_; // removes itself from the application when deleted
};

} // namespace vantrix
