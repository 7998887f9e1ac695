// A second start hands its file to the window that runs, which opens it and comes to the
// front; the second learns whether it was taken, takes over when the first ends meanwhile, and
// leaves nothing behind when no one answers. Requests wait while a dialog is open; one that
// does not read is named in a box, and one left long ago by a killed start is only removed.
#include "shell_fixture.h"
#include "window/single_instance.h"

#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace vantrix::test {
namespace {

using namespace std::chrono_literals;

class SecondStartTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(first.acquire(lockFolder()));
        writeFile("fw.bin", std::string(64, 'x'));
    }
    void TearDown() override {
        if (second.joinable())
            second.join();
        ShellTest::TearDown();
    }
    QString lockFolder() const { return ToQt(lock.path()); }
    // The request files in the lock's folder, claimed ones too.
    QStringList requestsLeft() const {
        return QDir(lockFolder()).entryList({"vantrix-request-*"}, QDir::Files | QDir::Hidden);
    }
    // A second start in a thread of its own, as in a process of its own: it blocks while it
    // waits, and the window's events run here meanwhile.
    void startSecond(InstanceRequest request, std::chrono::milliseconds timeout = 10s) {
        second = std::thread([this, request = std::move(request), timeout] {
            SingleInstance instance;
            if (instance.acquire(lockFolder())) {
                outcome = -1; // it should not have got the lock
            } else {
                Failure failure;
                outcome = static_cast<int>(instance.handOver(request, timeout, failure));
                if (outcome == static_cast<int>(SingleInstance::HandOver::FirstEnded))
                    tookOver = !SingleInstance().acquire(lockFolder());
            }
            done = true;
        });
    }
    bool finished() {
        QCoreApplication::processEvents();
        return done.load();
    }
    SingleInstance::HandOver result() const {
        return static_cast<SingleInstance::HandOver>(outcome.load());
    }

    vantrix::testing::TempFolder lock;
    SingleInstance first;
    std::thread second;
    std::atomic<bool> done = false;
    std::atomic<int> outcome = -2;
    std::atomic<bool> tookOver = false;
};

TEST_F(SecondStartTest, TheRunningWindowOpensTheFileAndComesToTheFront) {
    start();
    window->takeRequestsFrom(lockFolder());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->showMinimized();

    startSecond({{ToStd(folder.file("fw.bin"))}, "English"});
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 15000);
    EXPECT_EQ(result(), SingleInstance::HandOver::Taken);
    QTRY_COMPARE(window->imageState().ImagePath, ToStd(folder.file("fw.bin")));
    EXPECT_EQ(panel(6), "fw.bin");
    EXPECT_EQ(window->settings().LanguageFile, "English.ini");
    EXPECT_FALSE(window->isMinimized());
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    EXPECT_TRUE(requestsLeft().isEmpty());

    // A start without a file only brings the window to the front.
    second.join();
    done = false;
    window->showMinimized();
    startSecond({});
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 15000);
    EXPECT_EQ(result(), SingleInstance::HandOver::Taken);
    QTRY_VERIFY(!window->isMinimized());
    EXPECT_EQ(window->imageState().ImagePath, ToStd(folder.file("fw.bin")));
}

TEST_F(SecondStartTest, WithNoOneAnsweringTheRequestIsWithdrawn) {
    startSecond({{ToStd(folder.file("fw.bin"))}, ""}, 300ms);
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 5000);
    EXPECT_EQ(result(), SingleInstance::HandOver::NoAnswer);
    EXPECT_TRUE(requestsLeft().isEmpty());
}

TEST_F(SecondStartTest, WhenTheFirstEndsMeanwhileTheSecondGoesOnAsTheFirst) {
    startSecond({{ToStd(folder.file("fw.bin"))}, ""});
    QTest::qWait(200);
    EXPECT_FALSE(done.load()) << "it waits for an answer";
    first = SingleInstance(); // the first ends, its lock with it
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 5000);
    EXPECT_EQ(result(), SingleInstance::HandOver::FirstEnded);
    EXPECT_TRUE(tookOver.load()) << "it holds the lock now";
    EXPECT_TRUE(requestsLeft().isEmpty());
}

TEST_F(SecondStartTest, ARequestWaitsWhileADialogIsOpen) {
    start();
    window->takeRequestsFrom(lockFolder());
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    QDialog dialog(window.get());
    dialog.setModal(true);
    dialog.show();

    startSecond({{ToStd(folder.file("fw.bin"))}, ""});
    QTRY_VERIFY_WITH_TIMEOUT(finished(), 15000);
    EXPECT_EQ(result(), SingleInstance::HandOver::Taken) << "taken at once, so the second ends";
    QTest::qWait(400);
    EXPECT_TRUE(window->imageState().ImagePath.empty()) << "nothing happens behind the dialog";
    dialog.close();
    QTRY_COMPARE(window->imageState().ImagePath, ToStd(folder.file("fw.bin")));
}

TEST_F(SecondStartTest, ABrokenRequestIsNamedAndAnOldOneOnlyRemoved) {
    const QString broken = lockFolder() + "/vantrix-request-1-broken.txt";
    vantrix::testing::WriteText(ToStd(broken), "vantrix-request 1\r\nopen=fw.bin\r\n");
    const QString old = lockFolder() + "/vantrix-request-2-old.txt";
    vantrix::testing::WriteText(
        ToStd(old), "vantrix-request 1\r\nopen=" + ToStd(folder.file("fw.bin")) + "\r\n");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-60),
                                 QFileDevice::FileModificationTime));
    file.close();

    start();
    window->takeRequestsFrom(lockFolder());
    QTRY_VERIFY(requestsLeft().isEmpty());
    EXPECT_TRUE(window->imageState().ImagePath.empty()) << "a start killed long ago asks nothing";
    QTRY_COMPARE(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    EXPECT_TRUE(dialogs.messageDetails.back().contains(QDir::toNativeSeparators(broken)))
        << ToStd(dialogs.messageDetails.back());

    // Watched from now on: a broken request that comes later is named too.
    dialogs.messages.clear();
    vantrix::testing::WriteText(ToStd(lockFolder() + "/vantrix-request-3-late.txt"), "open=/x\n");
    QTRY_COMPARE(dialogs.messages, std::vector<Message>{Message::OperationFailed});
    EXPECT_TRUE(requestsLeft().isEmpty());
}

} // namespace
} // namespace vantrix::test
