// The long-job guard: one job at a time with its progress bar and busy cursor until it ends,
// and every reason a running job must stop.
#include "window/long_job.h"

#include <QGuiApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace vantrix {
namespace {

class LongJobTest : public ::testing::Test {
protected:
    QWidget window;
    QProgressBar* bar = new QProgressBar(&window);
    QPushButton* stopButton = new QPushButton(&window);
    QPushButton* otherButton = new QPushButton(&window);
    LongJob job{bar};
};

TEST_F(LongJobTest, OneJobAtATimeShowsItsBarAndTheBusyCursorUntilItEnds) {
    bar->hide();
    {
        const LongJob::Run run = job.start(bar, nullptr, stopButton);
        ASSERT_TRUE(run);
        EXPECT_TRUE(job.runsFrom(stopButton));
        EXPECT_FALSE(job.runsFrom(otherButton));
        EXPECT_FALSE(bar->isHidden());
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_FALSE(job.start(bar)) << "a second job while one runs";
        EXPECT_TRUE(job.runsFrom(stopButton)) << "the refusal leaves the first one running";
        EXPECT_TRUE(job.keepGoing(300, 1000));
        EXPECT_EQ(bar->maximum(), 1000);
        EXPECT_EQ(bar->value(), 300);
    }
    EXPECT_FALSE(job.runs());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(job.start(bar)) << "the next job starts";
}

TEST_F(LongJobTest, AJobStopsWhenAskedWhenItsImageGoesAndWhenItsWindowCloses) {
    ImageBuffer image(16, 0);
    struct Case {
        const char* what;
        std::function<void()> happen;
    };
    const Case cases[] = {
        {"a stop asked for", [&] { job.stop(); }},
        // Opening another image reads it into a new buffer and frees the old one.
        {"another image of the same length", [&] { image = ImageBuffer(16, 1); }},
        {"a longer image", [&] { image.resize(1 << 20); }},
        {"the window closed", [&] { window.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        window.show();
        const LongJob::Run run = job.start(bar, &image);
        ASSERT_TRUE(run);
        EXPECT_TRUE(job.keepGoing(1, 2));
        c.happen();
        EXPECT_FALSE(job.keepGoing(2, 2));
    }
    EXPECT_TRUE(job.windowClosed());
}

// A press that comes while the job ends was meant for the job: its button said Stop. It is
// taken before the job ends, so that it cannot start the next one.
TEST_F(LongJobTest, APressQueuedAsTheJobEndsReachesItWhileItStillRuns) {
    bool pressedWhileRunning = false;
    int presses = 0;
    QObject::connect(stopButton, &QPushButton::clicked, [&] {
        ++presses;
        pressedWhileRunning = job.runsFrom(stopButton);
    });
    {
        const LongJob::Run run = job.start(bar, nullptr, stopButton);
        QTimer::singleShot(0, stopButton, [this] { stopButton->click(); });
    }
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(pressedWhileRunning);
    EXPECT_FALSE(job.runs());
}

} // namespace
} // namespace vantrix
