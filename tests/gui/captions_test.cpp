// Every caption key of a language file reaches the control it names, and no other: a language
// whose every text is its own key name in brackets makes a misplaced caption visible.
#include "settings/language_texts.h"
#include "shell_fixture.h"
#include "window/main_window_controls.h"
#include "window/pictures/picture_controls.h"
#include "window/srecord/srecord_controls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QTreeWidget>

#include <string_view>

namespace vantrix::test {
namespace {

QString Marked(std::string_view key) {
    return QStringLiteral("[%1]").arg(QString::fromLatin1(key.data(), key.size()));
}

class CaptionsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LanguageContent marked;
        for (const LanguageKey& key : LanguageKeys())
            marked[key.section][key.key] = ToStd(Marked(key.key));
        writeLanguage("Chinese.ini", marked);
        writeFile("vantrix.ini", "[Language]\r\nLanguage=Chinese.ini\r\n");
        start();
    }

    // The caption of the control named name: its text, title or tab caption.
    QString captionOf(const QString& name) const {
        QObject* object = window->findChild<QObject*>(name);
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return button->text();
        if (auto* label = qobject_cast<QLabel*>(object))
            return label->text();
        if (auto* frame = qobject_cast<QGroupBox*>(object))
            return frame->title();
        if (auto* menu = qobject_cast<QMenu*>(object))
            return menu->title();
        if (auto* entry = qobject_cast<QAction*>(object))
            return entry->text();
        return QStringLiteral("<no control %1>").arg(name);
    }
};

TEST_F(CaptionsTest, EachKeyCaptionsTheControlItNames) {
    for (const LanguageKey& entry : LanguageKeys()) {
        const QString key = QString::fromLatin1(entry.key);
        SCOPED_TRACE(entry.key);
        if (key.startsWith("Tab") && key.endsWith("Name")) {
            EXPECT_EQ(tabs()->tabText(key.mid(3, 1).toInt() - 1), Marked(entry.key));
        } else if (key.startsWith("Frame") && key.endsWith("Name")) {
            EXPECT_EQ(captionOf(key.chopped(4)), Marked(entry.key));
        } else if (key.startsWith("Listview")) {
            // ListviewNHeaderC: column C of ListViewN.
            const auto* list = widget<QTreeWidget>(("ListView" + key.mid(8, 1)).toLatin1());
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->headerItem()->text(key.mid(15).toInt() - 1), Marked(entry.key));
        } else if (key.endsWith("Tip")) {
            const QWidget* control = widget(key.chopped(3).toLatin1());
            ASSERT_NE(control, nullptr);
            EXPECT_EQ(control->toolTip(), Marked(entry.key));
        } else if (key == "menufile") {
            EXPECT_EQ(captionOf(kFileMenu), Marked(entry.key));
        } else if (std::string_view(entry.section) == "Menu" ||
                   std::string_view(entry.section) == "Popup Menu" ||
                   std::string_view(entry.section).starts_with("SSTab")) {
            if (key == kS3ToBinButton) // the running caption only; the idle one is fixed
                EXPECT_EQ(captionOf(key), "s3->bin");
            else
                EXPECT_EQ(captionOf(key), Marked(entry.key));
        }
    }
    // The status bar: labels in panels 1, 3 and 5, the image texts in 4 and 6.
    const std::pair<int, const char*> panels[] = {{1, "StatusBar1"},
                                                  {3, "StatusBar2"},
                                                  {5, "StatusBar3"},
                                                  {4, "StatusBar1Str1"},
                                                  {6, "StatusBar1Str2"}};
    for (const auto& [number, key] : panels)
        EXPECT_EQ(panel(number), Marked(key)) << "panel " << number;
    // The title is fixed.
    EXPECT_EQ(window->windowTitle(), kWindowTitle);
}

// Without language files the built-in captions stay; those of the picture tab say what their
// control does, the address offset label with its box beside it.
TEST_F(ShellTest, PictureTabBuiltInCaptionsNameTheirControls) {
    QDir(folder.file("language")).removeRecursively();
    QDir().mkpath(folder.file("language"));
    start();
    const std::pair<const char*, const char*> builtIn[] = {
        {kComputeSizeBox, "自动计算图片大小"},
        {kAddressOffsetCaption, "地址偏移："},
        {kRepeatBox, "重复"},
        {kFrameOffsetCaption, "当前地址："},
        {kFrameNumberCaption, "当前帧数："},
    };
    for (const auto& [name, caption] : builtIn) {
        auto* control = widget(name);
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(ToStd(control->property("text").toString()), caption) << name;
    }
    const auto* offset = widget<QLineEdit>(kAddressOffsetBox);
    ASSERT_NE(offset, nullptr);
    EXPECT_TRUE(offset->text().isEmpty());
    EXPECT_EQ(widget<QLabel>(kAddressOffsetCaption)->parentWidget(), offset->parentWidget());
}

} // namespace
} // namespace vantrix::test
