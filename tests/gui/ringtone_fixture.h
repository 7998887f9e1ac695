#pragma once
// The ringtones tab of a started main window, with the probes its tests share: the lists by
// their control names, row selection, the demo image, and the S-record data of a file.

#include "shell_fixture.h"
#include "window/ringtones/ringtone_controls.h"
#include "window/ringtones/ringtone_tab.h"

#include <QCoreApplication>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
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

inline Bytes ReadAll(const QString& path) {
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    const QByteArray data = in.readAll();
    return Bytes(data.begin(), data.end());
}

inline void WriteAll(const QString& path, const Bytes& bytes) {
    QFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

// n bytes counting up from first.
inline Bytes Counting(std::size_t n, std::uint8_t first) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(first + i);
    return bytes;
}

// The data bytes of an S-record file by address, every checksum checked; the header must come
// first and the terminator last, each once.
inline std::map<std::uint32_t, std::uint8_t> S3Data(const Bytes& file) {
    std::map<std::uint32_t, std::uint8_t> data;
    const QList<QByteArray> lines =
        QByteArray(reinterpret_cast<const char*>(file.data()), static_cast<qsizetype>(file.size()))
            .split('\n');
    EXPECT_GE(lines.size(), 3);
    EXPECT_EQ(lines.front(), "S00600004844521B\r");
    EXPECT_EQ(lines[lines.size() - 2], "S705A002000058\r");
    EXPECT_EQ(lines.back(), "");
    for (qsizetype i = 1; i + 2 < lines.size(); ++i) {
        const QByteArray record = QByteArray::fromHex(lines[i].mid(2).trimmed());
        EXPECT_TRUE(lines[i].startsWith("S3")) << lines[i].constData();
        unsigned sum = 0;
        for (qsizetype k = 0; k + 1 < record.size(); ++k)
            sum += static_cast<std::uint8_t>(record[k]);
        EXPECT_EQ(static_cast<std::uint8_t>(~sum), static_cast<std::uint8_t>(record.back()));
        EXPECT_EQ(static_cast<std::uint8_t>(record[0]), record.size() - 1);
        std::uint32_t address = 0;
        for (int k = 1; k <= 4; ++k)
            address = (address << 8) | static_cast<std::uint8_t>(record[k]);
        for (qsizetype k = 5; k + 1 < record.size(); ++k)
            data[address + static_cast<std::uint32_t>(k - 5)] =
                static_cast<std::uint8_t>(record[k]);
    }
    return data;
}

class RingtoneTabTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(work.isValid());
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
    QString workFile(const QString& name) const { return work.path() + '/' + name; }

    // Opens a copy of the demo image under name (its type follows the name).
    void openDemoCopy(const QString& name) {
        ASSERT_TRUE(QFile::copy(demoImage(), workFile(name)));
        window->openImage(workFile(name));
        ASSERT_TRUE(window->imageState().ImageLoaded);
        demo = ReadAll(demoImage());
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
    // Loads a tone table file of the given text through the Open table button's handler.
    void loadTable(const QByteArray& text) {
        QFile table(workFile("loaded.txt"));
        ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate));
        table.write(text);
        table.close();
        dialogs.openAnswers.push_back(workFile("loaded.txt"));
        tab->openToneTable();
    }
    void tickAll() {
        for (int i = 0; i < planList()->topLevelItemCount(); ++i)
            planList()->topLevelItem(i)->setCheckState(0, Qt::Checked);
    }

    QTemporaryDir work;
    RingtoneTab* tab = nullptr;
    Bytes demo;
};

} // namespace vantrix::test
