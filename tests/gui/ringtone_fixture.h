#pragma once
// The ringtones tab of a started main window, with the probes its tests share: the lists by
// their control names, row selection, the demo image.

#include "common/counting_bytes.h"
#include "common/s_record_text.h"
#include "common/temp_folder.h"
#include "shell_fixture.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace vantrix::test {

using Bytes = std::vector<std::uint8_t>;
using vantrix::testing::Counting;
using vantrix::testing::ReadBytes;
using vantrix::testing::ReadText;
using vantrix::testing::S3DataOf;
using vantrix::testing::WriteBytes;

class RingtoneTabTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The language applied at start (the first listed) with the tab's captions.
        LanguageContent texts = ChineseTexts();
        texts["SSTab1"][kScanButton] = "Find";
        texts["SSTab1"]["Listview4Header4"] = "Size";
        texts["String"]["ScanStopStr"] = "Stop";
        texts["String"]["TonePastImageStr"] = "Past the image, which ends before %1.";
        writeLanguage("Chinese.ini", texts);
        start();
        tab = window->findChild<RingtoneTab*>(QString::fromLatin1(kRingtoneTab));
        ASSERT_NE(tab, nullptr);
    }

    // The demo image the build writes beside the test program.
    static QString demoImage() {
        return QCoreApplication::applicationDirPath() + QStringLiteral("/demo/demo.bin");
    }
    QString workFolder() const { return ToQt(work.path()); }
    QString workFile(const QString& name) const { return ToQt(work.File(ToStd(name))); }

    // Opens a copy of the demo image under name (its type follows the name).
    void openDemoCopy(const QString& name) {
        ASSERT_TRUE(QFile::copy(demoImage(), workFile(name)));
        window->openImage(workFile(name));
        ASSERT_TRUE(window->imageState().ImageLoaded);
        demo = ReadBytes(ToStd(demoImage()));
    }

    QTreeWidget* toneList() const { return widget<QTreeWidget>(kToneTable); }
    QTreeWidget* fileList() const { return widget<QTreeWidget>(kRingtoneFileList); }
    QTreeWidget* planList() const { return widget<QTreeWidget>(kPlanList); }

    static void select(QTreeWidget* list, std::initializer_list<int> rows) {
        list->clearSelection();
        for (int row : rows)
            list->topLevelItem(row)->setSelected(true);
        if (rows.size() > 0)
            list->setCurrentItem(list->topLevelItem(*rows.begin()), 0,
                                 QItemSelectionModel::NoUpdate);
    }
    static QStringList column(QTreeWidget* list, int c) {
        QStringList cells;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            cells << list->topLevelItem(i)->text(c);
        return cells;
    }
    // Loads a tone table file of the given text, named name, through the Open table button's
    // handler.
    void loadTable(const QByteArray& text, const QString& name = QStringLiteral("loaded.txt")) {
        vantrix::testing::WriteText(ToStd(workFile(name)),
                                    std::string_view(text.constData(), text.size()));
        dialogs.openAnswers.push_back(workFile(name));
        tab->openToneTable();
    }
    void tickAll() {
        for (int i = 0; i < planList()->topLevelItemCount(); ++i)
            planList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }

    vantrix::testing::TempFolder work;
    RingtoneTab* tab = nullptr;
    Bytes demo;
};

} // namespace vantrix::test
