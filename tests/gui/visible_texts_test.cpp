// Every text the window shows comes from the language file applied: each caption, title,
// header, tab, menu entry and tip, in both shipped languages. What stays fixed is named here.
#include "program_folder.h"
#include "scripted_dialogs.h"
#include "settings/ini_file.h"
#include "settings/language_texts.h"
#include "window/about_controls.h"
#include "window/main_window.h"
#include "window/main_window_controls.h"
#include "window/pictures/picture_controls.h"
#include "window/srecord/srecord_controls.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace vantrix::test {
namespace {

class VisibleTextsTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        window = std::make_unique<MainWindow>(folder.folders(), dialogs);
        ASSERT_TRUE(window->chooseLanguage(QString::fromLatin1(GetParam())));
        IniDocument doc;
        ASSERT_EQ(LoadIni(ToStd(folder.file(QStringLiteral("language/%1.ini").arg(GetParam()))),
                          CodePage(), doc),
                  IniLoad::Loaded);
        for (const LanguageKey& k : LanguageKeys()) {
            const QString text = ToQt(doc.get(k.section, k.key).value_or(""));
            languageTexts.insert(text);
            // A text with values (%1) matches whatever fills them.
            if (text.contains(QRegularExpression("%[1-9]")))
                filledTexts.emplace_back("^" +
                                         QRegularExpression::escape(text).replace(
                                             QRegularExpression("\\\\%[1-9]"), ".+") +
                                         "$");
        }
    }
    void TearDown() override {
        dialogs.exitAnswers = {ExitAnswer::No};
        window->close();
    }

    // Every caption-like text of the window with where it was found.
    std::vector<std::pair<QString, QString>> shownTexts() const {
        std::vector<std::pair<QString, QString>> texts;
        const auto add = [&](const QObject* owner, const QString& what, const QString& text) {
            // A toolbar's button shows the action it stands for.
            if (const auto* tool = qobject_cast<const QToolButton*>(owner);
                tool && tool->defaultAction())
                owner = tool->defaultAction();
            if (!text.isEmpty())
                texts.emplace_back(owner->objectName() + " " + what, text);
        };
        for (const QWidget* w : window->findChildren<QWidget*>()) {
            add(w, "tip", w->toolTip());
            if (const auto* button = qobject_cast<const QAbstractButton*>(w))
                add(w, "text", button->text());
            if (const auto* label = qobject_cast<const QLabel*>(w))
                add(w, "text", label->text());
            if (const auto* frame = qobject_cast<const QGroupBox*>(w))
                add(w, "title", frame->title());
            if (const auto* menu = qobject_cast<const QMenu*>(w))
                add(w, "title", menu->title());
            if (const auto* tabs = qobject_cast<const QTabWidget*>(w))
                for (int i = 0; i < tabs->count(); ++i)
                    add(w, "tab", tabs->tabText(i));
            if (const auto* list = qobject_cast<const QTreeWidget*>(w))
                for (int i = 0; i < list->columnCount(); ++i)
                    add(w, "header", list->headerItem()->text(i));
        }
        const QToolBar* toolbar = window->findChild<QToolBar*>();
        for (const QAction* a : window->findChildren<QAction*>()) {
            if (a == toolbar->toggleViewAction())
                continue; // the window offers no menu that shows it
            add(a, "text", a->text());
            // An entry's tip is its caption without the dots of a dialog and the mnemonic.
            if (a->toolTip() !=
                QString(a->text()).remove(QRegularExpression("\\.\\.\\.$")).remove('&'))
                add(a, "tip", a->toolTip());
        }
        return texts;
    }

    ProgramFolder folder;
    ScriptedDialogs dialogs;
    std::unique_ptr<MainWindow> window;
    bool fromLanguage(const QString& text) const {
        return languageTexts.count(text) > 0 ||
               std::any_of(
                   filledTexts.begin(), filledTexts.end(),
                   [&](const QRegularExpression& filled) { return filled.match(text).hasMatch(); });
    }

    std::set<QString> languageTexts;
    std::vector<QRegularExpression> filledTexts;
};

// The texts that stay as they are in every language: the toolbar's keys and tips, the title
// and the idle captions of the S-record buttons, the credits, the preview's tip (all fixed by
// design), the symbols of the media buttons, the "0x" before hex boxes, and data: the clock,
// the homepage's address, the language files' names, the background colour's value.
bool Fixed(const QString& where, const QString& text) {
    const QString name = where.section(' ', 0, 0);
    static const QStringList fixedControls = {kOpenButton,
                                              kSaveButton,
                                              kExitButton,
                                              kS3ToBinButton,
                                              kBinToS3Button,
                                              kCreditLine,
                                              kHomepageLink,
                                              kTimePanel,
                                              kPreviewBox + QString(" tip"),
                                              kBackgroundButton + QString(" tip")};
    if (fixedControls.contains(name) || fixedControls.contains(where))
        return true;
    if (name.startsWith("languagNum") || text == "0x")
        return true;
    return where.endsWith(" text") && text.size() <= 2 && !text.at(0).isLetterOrNumber();
}

TEST_P(VisibleTextsTest, EveryShownTextComesFromTheLanguageFile) {
    for (const auto& [where, text] : shownTexts())
        if (!fromLanguage(text) && !Fixed(where, text))
            ADD_FAILURE() << ToStd(where) << ": " << ToStd(text);
}

INSTANTIATE_TEST_SUITE_P(Shipped, VisibleTextsTest, ::testing::Values("English", "Chinese"));

// A control's name is the key of its caption and what scripts and tests find it by: two
// controls of one name would take each other's caption and answer for each other. The lines
// of the credits share theirs by design.
TEST(ControlNames, NameOneControlEach) {
    ProgramFolder folder;
    ScriptedDialogs dialogs;
    MainWindow window(folder.folders(), dialogs);
    std::map<QString, int> uses;
    for (const QObject* control : window.findChildren<QObject*>())
        if (qobject_cast<const QWidget*>(control) || qobject_cast<const QAction*>(control))
            if (const QString name = control->objectName();
                !name.isEmpty() && !name.startsWith("qt_") && name != kCreditLine)
                ++uses[name];
    for (const auto& [name, count] : uses)
        EXPECT_EQ(count, 1) << ToStd(name);
    dialogs.exitAnswers = {ExitAnswer::No};
    window.close();
}

} // namespace
} // namespace vantrix::test
