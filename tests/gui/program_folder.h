#pragma once
// A throwaway program folder for GUI tests: a temporary directory holding a copy of the
// shipped data/ tree (language files, palette), as the build places it beside the program.
// folders() are the folders of that portable layout. Given a place ("usr/share/vantrix"),
// the copy lies at that place under the temporary directory instead, as an installed tree.

#include "common/temp_folder.h"
#include "settings/program_folders.h"
#include "window/qt_text.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace vantrix::test {

class ProgramFolder {
public:
    explicit ProgramFolder(const QString& place = QString())
        : path_(place.isEmpty() ? root() : root() + '/' + place) {
        QDirIterator it(QStringLiteral(VANTRIX_DATA_DIR), QDir::Files | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        const QDir source(QStringLiteral(VANTRIX_DATA_DIR));
        while (it.hasNext()) {
            const QString from = it.next();
            const QString to = file(source.relativeFilePath(from));
            QDir().mkpath(QFileInfo(to).absolutePath());
            QFile::copy(from, to);
        }
    }

    // The temporary directory with forward slashes and no trailing '/'.
    QString root() const { return ToQt(dir_.path()); }
    // The folder holding the copy.
    QString path() const { return path_; }
    QString file(const QString& name) const { return path() + '/' + name; }
    QString iniPath() const { return file(QStringLiteral("vantrix.ini")); }
    ProgramFolders folders() const {
        return ChooseProgramFolders({ToStd(path()), true, true, false}, UserEnvironment{});
    }

private:
    vantrix::testing::TempFolder dir_;
    QString path_;
};

} // namespace vantrix::test
