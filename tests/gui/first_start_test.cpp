// A first start takes the language of the system's locale, as the environment of a fresh
// process gives it (QLocale::system() reads it once): the test program runs itself again under
// each LANG with the shipped language files.
#include "first_start_probe.h"
#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "window/main_window.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <cstdio>

namespace vantrix::test {

int PrintFirstStartLanguage(const QString& programFolder) {
    const ProgramFolders folders =
        ChooseProgramFolders({ToStd(programFolder), true, true}, UserEnvironment{});
    ScriptedDialogs dialogs;
    MainWindow window(folders, dialogs);
    std::printf("%s\n", window.settings().LanguageFile.c_str());
    return window.close() ? 0 : 1;
}

namespace {

TEST(FirstStartTest, AppliesTheLanguageOfTheLocaleItStartsUnder) {
    const struct {
        const char* lang;
        const char* applied;
    } cases[] = {
        {"en_US.UTF-8", "English.ini"}, {"zh_CN.UTF-8", "Chinese.ini"},
        {"zh_TW.UTF-8", "Chinese.ini"}, {"C.UTF-8", "English.ini"},
        {"de_DE.UTF-8", "English.ini"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lang);
        ProgramFolder folder; // the shipped language files, no settings file yet
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* overriding : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
            environment.remove(QString::fromLatin1(overriding));
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(c.lang));
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kFirstStartOption), folder.path()});
        ASSERT_TRUE(child.waitForFinished(60000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.readAllStandardOutput().trimmed().toStdString(), c.applied);

        IniDocument settings{CodePage()};
        ASSERT_EQ(LoadIni(ToStd(folder.iniPath()), CodePage(), settings), IniLoad::Loaded);
        EXPECT_EQ(settings.get("Language", "Language"), c.applied) << "kept for the next start";
    }
}

} // namespace
} // namespace vantrix::test
