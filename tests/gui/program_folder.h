#pragma once
// A throwaway program folder for GUI tests: a temporary directory holding a copy of the
// shipped data/ tree (language files, palette), as the build places it beside the program.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

namespace vantrix::test {

class ProgramFolder {
public:
    ProgramFolder() {
        QDirIterator it(QStringLiteral(VANTRIX_DATA_DIR), QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        const QDir source(QStringLiteral(VANTRIX_DATA_DIR));
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = dir_.filePath(source.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }

    bool valid() const { return dir_.isValid(); }
    // The folder with forward slashes and no trailing '/'.
    QString path() const { return QDir::fromNativeSeparators(dir_.path()); }
    QString file(const QString& name) const { return path() + '/' + name; }
    QString iniPath() const { return file(QStringLiteral("vantrix.ini")); }

private:
    QTemporaryDir dir_;
};

} // namespace vantrix::test
