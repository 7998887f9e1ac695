/*
 * Checks how the texts of a language turn into what the user sees: message boxes chosen by number,
 * the exit question, file dialog filters and failure details. Many cases use texts in which each
 * key stands for itself, so the result tells which key was looked up. Others set only the texts
 * they need, or none at all, to show what remains when a language lacks them.
 */
#include "settings/message_catalogue.h"

#include <gtest/gtest.h>

namespace vantrix {
namespace {

// Every key's text is its own name, so a lookup shows which keys it took.
LanguageTexts namedTexts() {
    LanguageTexts texts;
    for (const LanguageKey& k : LanguageKeys())
        texts.set(k.key, k.key);
    return texts;
}

// The text key always follows the number, while title and icon are chosen per message: 1 and 2
// share a title but not an icon.
TEST(MessageCatalogue, NumbersGiveTheirTextTitleAndIcon) {
    const struct {
        int number;
        const char* title;
        MessageIcon icon;
    } cases[] = {
        {1, "MsgTitle1", MessageIcon::Warning},      {2, "MsgTitle1", MessageIcon::Critical},
        {6, "MsgTitle2", MessageIcon::Information},  {15, "MsgTitle5", MessageIcon::Information},
        {25, "MsgTitle3", MessageIcon::Warning},     {26, "MsgTitle6", MessageIcon::Warning},
        {34, "MsgTitle1", MessageIcon::Information}, {38, "MsgTitle1", MessageIcon::Critical},
        {39, "MsgTitle1", MessageIcon::Information},
    };
    const LanguageTexts texts = namedTexts();
    for (const auto& c : cases) {
        const auto m = CatalogueMessageFor(c.number, texts);
        ASSERT_TRUE(m) << c.number;
        EXPECT_EQ(m->text, "MsgStr" + std::to_string(c.number));
        EXPECT_EQ(m->title, c.title) << c.number;
        EXPECT_EQ(m->icon, c.icon) << c.number;
    }
}

// The values lie on both sides of the range 1 to 39 and in its gaps. 14 and 35 have a text in the
// language table but no box here; 35 is used by ExitQuestion instead.
TEST(MessageCatalogue, NumbersWithoutABoxShowNothing) {
    for (int n : {-1, 0, 14, 35, 40, 32767})
        EXPECT_FALSE(CatalogueMessageFor(n, namedTexts())) << n;
}

TEST(MessageCatalogue, TitlesFiveAndSixBelongToOneMessageEachAndSevenToNone) {
    const LanguageTexts texts = namedTexts();
    std::map<std::string, std::vector<int>> byTitle;
    // Runs over every number that has a text key and groups those with a box by title. Numbers
    // without a box are left out, so a title without an entry belongs to no message.
    for (int n = 1; n <= 39; ++n)
        if (const auto m = CatalogueMessageFor(n, texts))
            byTitle[m->title].push_back(n);
    EXPECT_EQ(byTitle["MsgTitle5"], std::vector<int>{15});
    EXPECT_EQ(byTitle["MsgTitle6"], std::vector<int>{26});
    // count is used because operator[] would insert the title it looks for.
    EXPECT_EQ(byTitle.count("MsgTitle4"), 0u);
    EXPECT_EQ(byTitle.count("MsgTitle7"), 0u);
}

// The icon depends on the number alone, so a critical message still looks critical when no
// language is loaded.
TEST(MessageCatalogue, WithoutALanguageBoxesAreEmptyButKeepTheirIcon) {
    const auto m = CatalogueMessageFor(2, LanguageTexts());
    ASSERT_TRUE(m);
    EXPECT_EQ(m->text, "");
    EXPECT_EQ(m->title, "");
    EXPECT_EQ(m->icon, MessageIcon::Critical);
}

TEST(MessageCatalogue, ExitQuestion) {
    const CatalogueMessage q = ExitQuestion(namedTexts());
    EXPECT_EQ(q.text, "MsgStr35");
    EXPECT_EQ(q.title, "MsgTitle7");
    EXPECT_EQ(q.icon, MessageIcon::Information);
}

// In the classic form, descriptions and patterns alternate between bars, and ';' separates
// patterns. Only brackets that repeat patterns are dropped from a description: "(*.*)" goes,
// "(v1)" stays. A bar at the end adds no entry, and a description without a pattern stands alone.
TEST(MessageCatalogue, FiltersComeOutInQtForm) {
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        // Qt's form passes unchanged.
        {"S-record files (*.s3 *.sre);;All files (*)",
         "S-record files (*.s3 *.sre);;All files (*)"},
        // The classic form; "*.*" means every file, also one without a dot.
        {"S-record files|*.s3;*.sre|All files|*.*", "S-record files (*.s3 *.sre);;All files (*)"},
        // A description naming its patterns shows the real ones once, in Qt's spelling.
        {"S-record files (*.s3;*.sre)|*.s3;*.sre|All files (*.*)|*.*",
         "S-record files (*.s3 *.sre);;All files (*)"},
        {"Old tables (v1)|*.tab", "Old tables (v1) (*.tab)"},
        {"Tables|*.txt|", "Tables (*.txt)"},
        {"Odd|*.a|Lonely", "Odd (*.a);;Lonely"},
        {"", ""},
    };
    for (const auto& c : cases) {
        LanguageTexts texts;
        texts.set("Filter3", c.stored);
        EXPECT_EQ(CatalogueFilter(3, texts), c.expected) << c.stored;
    }
    // Only 1 to 8 give a filter here. 9 comes back empty although the texts hold a Filter9.
    EXPECT_EQ(CatalogueFilter(0, namedTexts()), "");
    EXPECT_EQ(CatalogueFilter(9, namedTexts()), "");
    EXPECT_EQ(CatalogueFilter(8, namedTexts()), "Filter8");
}

// Each marker takes the value at its number, counted from 1. With three values, %4, %0 and a bare
// '%' name none and stay as written. Filling in one number after another would be wrong, because a
// value such as "/tmp/%2" would then be changed by the next step.
TEST(MessageCatalogue, PlaceholdersAreFilledOnceByNumber) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"Line %2 of %1: %3.", "Line 7 of a.s3: bad."},
        {"%1 %3", "a.s3 bad"}, // a text leaving %2 out takes %3 all the same
        {"%1 %1 %4 %0 100%", "a.s3 a.s3 %4 %0 100%"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FillPlaceholders(c.text, {"a.s3", "7", "bad"}), c.expected) << c.text;
    // A value holding a marker is not read again.
    EXPECT_EQ(FillPlaceholders("%1: %2", {"/tmp/%2", "x"}), "/tmp/%2: x");
}

// Each part has its own line and its own label, and the values of the failure fill the markers in
// the reason's text: "1024" goes to %1. A part the failure does not have is left out, so the empty
// file below shows no line number.
TEST(MessageCatalogue, FailureDetailsNameFileLineAndReasonInTheLanguage) {
    LanguageTexts texts;
    texts.set("FailureFileStr", "文件：%1");
    texts.set("FailureLineStr", "行：%1");
    texts.set("FailureReasonStr", "原因：%1");
    texts.set("ReasonS3LineTooLong", "该行超过 %1 个字符");
    EXPECT_EQ(FailureDetails({Reason::S3LineTooLong, "/fw/a.s3", 7, {"1024"}}, texts),
              "文件：/fw/a.s3\n行：7\n原因：该行超过 1024 个字符");
    // A reason the language lacks keeps its English words rather than hiding what happened;
    // a language without the labels shows the bare values.
    EXPECT_EQ(FailureDetails({Reason::FileEmpty, "/fw/e.bin"}, LanguageTexts()),
              "/fw/e.bin\nthe file is empty");
    // The labels are set here, so the empty result shows that none of them is printed without a
    // value.
    EXPECT_EQ(FailureDetails({}, texts), "");
}

} // namespace
} // namespace vantrix
