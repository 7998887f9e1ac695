// The help pages that ship: every page a shipped language file names lies beside the built
// program, is UTF-8 and says so, and every picture it shows (and its stylesheet) is there too.
#include "settings/help_file.h"
#include "settings/ini_file.h"
#include "settings/language_texts.h"
#include "settings/settings.h"
#include "text/code_page.h"
#include "window/qt_text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <gtest/gtest.h>

namespace vantrix::test {
namespace {

QString ProgramFolder() {
    return QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
}

// The HelpStr value of a language file, read without writing anything back.
std::string HelpName(const QString& languageFile) {
    IniDocument doc{CodePage()};
    if (LoadIni(ToStd(languageFile), CodePage(), doc) != IniLoad::Loaded)
        return {};
    return doc.get("String", "HelpStr").value_or("");
}

TEST(HelpPagesTest, EveryLanguageNamesAPageBesideTheProgramWithAllItsPictures) {
    const QString folder = ProgramFolder();
    const std::vector<std::string> languages = ListLanguageFiles({LanguageFolder(ToStd(folder))});
    ASSERT_GE(languages.size(), 2u) << "no language files beside " << ToStd(folder);

    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        const std::string helpName =
            HelpName(ToQt(JoinPath(LanguageFolder(ToStd(folder)), language)));
        ASSERT_FALSE(helpName.empty());
        const std::optional<std::string> page = HelpFilePath(ToStd(folder), helpName);
        ASSERT_TRUE(page) << helpName << " is not in " << ToStd(folder);

        QFile file(ToQt(*page));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString html = utf8.decode(bytes);
        EXPECT_FALSE(utf8.hasError()) << helpName << " is not valid UTF-8";
        EXPECT_TRUE(html.contains(QRegularExpression(QStringLiteral(R"(<meta\s+charset="utf-8")"),
                                                     QRegularExpression::CaseInsensitiveOption)));

        const QDir pageFolder = QFileInfo(ToQt(*page)).dir();
        // The pictures and the stylesheet: every file the page loads lies in the help folder.
        const QRegularExpression resource(
            QStringLiteral(R"re(<(img|link)\b[^>]*\b(?:src|href)="([^"]+)")re"),
            QRegularExpression::CaseInsensitiveOption);
        int pictures = 0;
        for (const QRegularExpressionMatch& match : resource.globalMatch(html)) {
            const QString source = match.captured(2);
            SCOPED_TRACE(ToStd(source));
            if (match.captured(1).compare(QLatin1String("img"), Qt::CaseInsensitive) == 0)
                ++pictures;
            EXPECT_FALSE(source.contains(QLatin1String("://")) || source.startsWith('/'));
            EXPECT_TRUE(QFileInfo(pageFolder.filePath(source)).isFile());
        }
        // One screenshot per tab at least.
        EXPECT_GE(pictures, 5);
    }
}

} // namespace
} // namespace vantrix::test
