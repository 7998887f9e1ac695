// The real dialogs: Qt's own texts follow the applied language, the filters of either form in a
// language file reach the file dialog, and a save dialog adds its type's extension.
#include "settings/message_catalogue.h"
#include "shell_fixture.h"
#include "window/qt_dialogs.h"
#include "window/qt_translation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace vantrix::test {
namespace {

// Runs act on the dialog of type T once it is shown by the modal call that follows; closes
// every dialog left open so a failing test cannot hang.
template <typename T> void WhenShown(std::function<void(T*)> act) {
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, tries = 0]() mutable {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<T*>(top); dialog && dialog->isVisible()) {
                poll->deleteLater();
                poll->stop();
                act(dialog);
                if (dialog->isVisible())
                    dialog->reject();
                return;
            }
        if (++tries == 200) {
            poll->deleteLater();
            poll->stop();
            ADD_FAILURE() << "no dialog was shown";
        }
    });
    poll->start();
}

// The texts of a message box's buttons, left to right as the box orders them.
QStringList ButtonTexts(QMessageBox* box) {
    QStringList texts;
    for (QAbstractButton* button : box->findChild<QDialogButtonBox*>()->buttons())
        texts << button->text().remove('&');
    texts.sort();
    return texts;
}

class QtDialogsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The widget dialogs, which a test can drive, on every platform.
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    }
    void startWithRealDialogs() {
        window = std::make_unique<MainWindow>(folder.folders(), real, systemLocale);
        real.attach(window.get(), &window->languageTexts());
    }
    QtDialogs real;
};

TEST_F(QtDialogsTest, StandardButtonsSpeakTheLanguagesLocale) {
    if (!QFileInfo::exists(QtTranslation::folder() + "/qtbase_zh_CN.qm"))
        GTEST_SKIP() << "Qt's translations are not installed (tools/bootstrap.sh installs them)";
    startWithRealDialogs(); // Chinese, which names zh_CN
    QStringList chinese;
    WhenShown<QMessageBox>([&](QMessageBox* box) { chinese = ButtonTexts(box); });
    real.askSaveBeforeExit();
    EXPECT_EQ(chinese, QStringList({QString::fromUtf8("取消"), QString::fromUtf8("否(N)"),
                                    QString::fromUtf8("是(Y)")}));

    QString cancel;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) {
        cancel = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
    });
    real.openFile(QStringLiteral("All (*)"), folder.path());
    EXPECT_EQ(cancel.remove('&'), QString::fromUtf8("取消"));

    // English names no locale: Qt's English comes back, the Chinese translation is gone.
    ASSERT_TRUE(window->chooseLanguage("English"));
    QStringList english;
    WhenShown<QMessageBox>([&](QMessageBox* box) { english = ButtonTexts(box); });
    real.showMessage(Message::S3Converted);
    EXPECT_EQ(english, QStringList{"OK"});
}

TEST_F(QtDialogsTest, FiltersOfEitherFormReachTheDialogAsTheSameChoices) {
    const char* forms[] = {"Firmware images (*.bin;*.axf)|*.bin;*.axf|All files (*.*)|*.*",
                           "Firmware images (*.bin *.axf);;All files (*)"};
    for (const char* stored : forms) {
        SCOPED_TRACE(stored);
        LanguageContent english = EnglishTexts();
        english["Filter"]["Filter5"] = stored;
        writeLanguage("English.ini", english);
        writeFile("vantrix.ini", "[Language]\r\nLanguage=English.ini\r\n");
        startWithRealDialogs();
        QStringList shown;
        WhenShown<QFileDialog>([&](QFileDialog* dialog) { shown = dialog->nameFilters(); });
        window->openImageFromDialog();
        EXPECT_EQ(shown, QStringList({"Firmware images (*.bin *.axf)", "All files (*)"}));
        closeForGood();
    }
}

TEST_F(QtDialogsTest, SaveDialogAddsTheExtensionOfTheTypeShown) {
    const QString s3 = QStringLiteral("S-record files (*.s3 *.sre);;All files (*)");
    struct Case {
        const char* typed;
        QString filter;
        bool otherType; // the user picks the next file type first
        const char* saved;
    };
    const Case cases[] = {
        {"fill32", s3, false, "fill32.s3"},
        {"fill32.sre", s3, false, "fill32.sre"}, // a name with an extension keeps it
        {"fill32", s3, true, "fill32"},          // "All files" adds nothing
        {"table", "Tone tables (*.txt);;All files (*)", false, "table.txt"},
        {"raw", "All files (*)", false, "raw"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        WhenShown<QFileDialog>([&](QFileDialog* dialog) {
            if (c.otherType) {
                auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
                ASSERT_NE(types, nullptr);
                QTest::keyClick(types, Qt::Key_Down); // as the user picks it
            }
            // Typed into the name field: selectFile leaves a field that has the focus as it is.
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(c.typed));
            QMetaObject::invokeMethod(dialog, "accept"); // as its Save button does
        });
        EXPECT_EQ(real.saveFile(c.filter, folder.path()), folder.file(c.saved));
    }
}

TEST_F(QtDialogsTest, FolderChooserAsksInTheLanguage) {
    startWithRealDialogs(); // Chinese
    QString title;
    WhenShown<QFileDialog>([&](QFileDialog* dialog) { title = dialog->windowTitle(); });
    real.chooseFolder(folder.path());
    EXPECT_EQ(ToStd(title), ChineseTexts().at("String").at("ChooseFolderStr"));
    ASSERT_TRUE(window->chooseLanguage("English"));
    WhenShown<QFileDialog>([&](QFileDialog* dialog) { title = dialog->windowTitle(); });
    real.chooseFolder(folder.path());
    EXPECT_EQ(ToStd(title), EnglishTexts().at("String").at("ChooseFolderStr"));
}

// A file name is outside text: one that looks like markup shows as it is written.
TEST_F(QtDialogsTest, ErrorBoxShowsFileNamesAsWritten) {
    const QString text = QStringLiteral("Cannot read /tmp/<b>fw</b>.s3");
    Qt::TextFormat format = Qt::AutoText;
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        format = box->findChild<QLabel*>("qt_msgbox_label")->textFormat();
    });
    real.showError(text);
    EXPECT_EQ(format, Qt::PlainText);
}

// The question before a change set goes in without its changes that find other bytes: the
// counts in the language's words, the changes as written, and No unless Yes is chosen.
TEST_F(QtDialogsTest, TheQuestionOfMatchingChangesNamesThemAndAnswersNoByDefault) {
    // The language applied at start, the first listed.
    LanguageContent texts = ChineseTexts();
    texts["String"]["ApplyMatchingStr"] = "%1 of %2 differ. Apply the %3 others?";
    texts["String"]["MsgTitle4"] = "Warning";
    writeLanguage("Chinese.ini", texts);
    startWithRealDialogs();
    const QString listed = QStringLiteral("string at 0x00000010 \"<b>\" → \"x\": other bytes");
    QString shown;
    QString title;
    Qt::TextFormat format = Qt::AutoText;
    const auto read = [&](QMessageBox* box) {
        shown = box->text();
        title = box->windowTitle();
        format = box->textFormat();
    };
    WhenShown<QMessageBox>([&](QMessageBox* box) {
        read(box);
        box->defaultButton()->click();
    });
    EXPECT_FALSE(real.askApplyMatchingChanges(1, 3, listed));
    EXPECT_EQ(shown, "1 of 3 differ. Apply the 2 others?\n\n" + listed);
    EXPECT_EQ(title, "Warning");
    EXPECT_EQ(format, Qt::PlainText);
    WhenShown<QMessageBox>([&](QMessageBox* box) { box->button(QMessageBox::Yes)->click(); });
    EXPECT_TRUE(real.askApplyMatchingChanges(1, 3, listed));
}

} // namespace
} // namespace vantrix::test
