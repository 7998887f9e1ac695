#include "window/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace vantrix {

QString QtTranslation::folder() {
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslation::apply(const QString& localeName) {
    installed_.reset();
    // The name comes from a language file: it is read as a locale, never used as a path, so
    // only Qt's own qtbase_<locale>.qm files in Qt's folder can be loaded.
    const QLocale locale(localeName.trimmed());
    if (localeName.trimmed().isEmpty() || locale.language() == QLocale::C)
        return false;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder()))
        return false;
    if (!QCoreApplication::installTranslator(translator.get()))
        return false;
    installed_ = std::move(translator);
    return true;
}

} // namespace vantrix
