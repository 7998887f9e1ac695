#pragma once
// A started main window in a throwaway program folder, with scripted dialogs and two small
// language files of known content, plus the probes the shell tests share.

#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "text/code_page.h"
#include "window/about_controls.h"
#include "window/main_window.h"
#include "window/main_window_controls.h"
#include "window/qt_text.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/status_lamp.h"

#include <QAction>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace vantrix::test {

using LanguageContent = std::map<std::string, std::map<std::string, std::string>>;

// Texts of the test languages; every key used by an assertion is here. English names no
// locale, so it keeps Qt's own English.
inline const LanguageContent& EnglishTexts() {
    static const LanguageContent texts = {
        {"Menu", {{"menufile", "File"}, {kOpenEntry, "Open image"}}},
        {"Popup Menu", {{kPlanS3Entry, "Write S3"}}},
        {"StatusBar", {{"StatusBar1", "Time"}, {"StatusBar2", "Version"}, {"StatusBar3", "File"}}},
        {"SSTab1", {{"Tab1Name", "Ringtones"}, {"Frame5Name", "Tone table"}}},
        {"SSTab5", {{kHomepageCaption, "Homepage"}}},
        {"String",
         {{"StatusBar1Str1", "no version"},
          {"StatusBar1Str2", "no file"},
          {"StatusBar1Str3", "version unknown"},
          {"SaveFailedStr", "Save failed."},
          {"FileSizeUnitStr", "bytes"},
          {"ChooseFolderStr", "Choose a folder"}}},
        {"Filter", {{"Filter5", "Images (*.bin *.axf);;All files (*)"}}},
    };
    return texts;
}

inline const LanguageContent& ChineseTexts() {
    static const LanguageContent texts = {
        {"Menu", {{"menufile", "文件"}, {kOpenEntry, "打开"}}},
        {"Popup Menu", {{kPlanS3Entry, "输出S3"}}},
        {"StatusBar", {{"StatusBar1", "时间"}, {"StatusBar2", "版本"}, {"StatusBar3", "文件"}}},
        {"SSTab1", {{"Tab1Name", "铃声"}, {"Frame5Name", "铃声表"}}},
        {"SSTab5", {{kHomepageCaption, "主页"}}},
        {"String",
         {{"StatusBar1Str1", "无版本"},
          {"StatusBar1Str2", "无文件"},
          {"SaveFailedStr", "保存失败。"},
          {"StatusBar1Str3", "未知版本"},
          {"Locale", "zh_CN"},
          {"FileSizeUnitStr", "字节"},
          {"ChooseFolderStr", "请选择软件安装路径："}}},
        {"Filter", {{"Filter5", "映像 (*.bin *.axf);;所有文件 (*)"}}},
    };
    return texts;
}

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replace whatever languages the data folder ships by two of known content.
        QDir languages(folder.file("language"));
        languages.removeRecursively();
        QDir().mkpath(languages.path());
        writeLanguage("English.ini", EnglishTexts());
        writeLanguage("Chinese.ini", ChineseTexts());
    }

    void TearDown() override {
        if (window)
            closeForGood();
    }

    void writeLanguage(const std::string& name, const LanguageContent& content) {
        IniDocument doc{CodePage()};
        for (const auto& [section, keys] : content)
            for (const auto& [key, value] : keys)
                ASSERT_TRUE(doc.set(section, key, value));
        writeFile("language/" + name, doc.serialize());
    }

    void writeFile(const std::string& relative, const std::string& bytes) {
        vantrix::testing::WriteText(ToStd(folder.file(Q(relative))), bytes);
    }

    std::string readFile(const std::string& relative) const {
        return vantrix::testing::ReadText(ToStd(folder.file(Q(relative))));
    }

    void start() { window = std::make_unique<MainWindow>(folder.folders(), dialogs, systemLocale); }

    // Ends the window whatever the exit sequence would ask (a closed window closes at once).
    void closeForGood() {
        dialogs.exitAnswers = {ExitAnswer::No};
        window->close();
        window.reset();
    }

    // A value of a file in the program folder without writing anything back.
    std::optional<std::string> iniValue(const std::string& file, const std::string& section,
                                        const std::string& key) const {
        IniDocument doc{CodePage()};
        if (LoadIni(ToStd(folder.file(Q(file))), CodePage(), doc) != IniLoad::Loaded)
            return std::nullopt;
        return doc.get(section, key);
    }
    std::optional<std::string> setting(const std::string& section, const std::string& key) const {
        return iniValue("vantrix.ini", section, key);
    }

    template <typename T = QWidget> T* widget(const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QAction* action(const char* name) const { return widget<QAction>(name); }
    QString panel(int number) const { return widget<QLabel>(kStatusPanels[number - 1])->text(); }
    bool lampIsGreen() const {
        const QImage lamp = widget<QLabel>(kLampPanel)->pixmap().toImage();
        EXPECT_TRUE(lamp == LampPixmap(true).toImage() || lamp == LampPixmap(false).toImage());
        return lamp == LampPixmap(true).toImage();
    }
    QTabWidget* tabs() const { return widget<QTabWidget>(kTabs); }

    ProgramFolder folder;
    // The system of the tests speaks Chinese: a first start applies Chinese.ini, the first
    // entry, whatever the machine's own locale.
    QLocale systemLocale{QLocale::Chinese, QLocale::China};
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
};

} // namespace vantrix::test
