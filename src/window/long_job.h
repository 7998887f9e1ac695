#pragma once
// Long work on the window's thread (a scan, an export, a conversion) that lets the window's
// events run now and then, so that the window stays responsive and a Stop button can be
// pressed. While events run, the user may press buttons, open another image or close the
// window; this guard keeps one such job at a time and says when it must stop:
//
//   const LongJob::Run run = job_.start(progressBar, &state_.ImageBytes, stopButton);
//   if (!run)
//       return; // another job runs
//   Result result = EngineLoop(..., job_.progress());
//
// The job shows its progress on its bar with the busy cursor; both come back as they were on
// every way out, when the Run goes.

#include "image/image_state.h"
#include "srecord/progress.h"
#include "window/busy_cursor.h"
#include "window/event_pacer.h"

#include <cstddef>
#include <cstdint>
#include <optional>

class QAbstractButton;
class QProgressBar;
class QWidget;

namespace vantrix {

class LongJob {
public:
    // The time of one job: from start() until the Run is gone.
    class Run {
    public:
        Run(Run&& other) noexcept;
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        Run& operator=(Run&&) = delete;
        ~Run();
        // False when the job was refused: another one runs.
        explicit operator bool() const { return job_ != nullptr; }

    private:
        friend class LongJob;
        explicit Run(LongJob* job) : job_(job) {}
        LongJob* job_ = nullptr;
    };

    // owner is a widget of the window the jobs run in.
    explicit LongJob(const QWidget* owner) : owner_(owner) {}
    LongJob(const LongJob&) = delete;
    LongJob& operator=(const LongJob&) = delete;

    // Starts a job that shows its progress on bar, reads image when it is given (the open
    // image's bytes, which opening another image frees) and is stopped by stopButton when it
    // is given. Refused, with an empty Run, while another job runs.
    [[nodiscard]] Run start(QProgressBar* bar, const ImageBuffer* image = nullptr,
                            const QAbstractButton* stopButton = nullptr);

    bool runs() const { return bar_ != nullptr; }
    // Whether the job that runs is the one button stops.
    bool runsFrom(const QAbstractButton* button) const;
    // Asks the job that runs to stop at its next progress; nothing when none runs.
    void stop() { stopAsked_ = runs(); }

    // The progress of the job, done of total: shown on its bar and the window's events run
    // when they are due. False once the job must stop: a stop was asked for, the image it
    // reads was replaced, or the window it started in, shown then, was closed.
    bool keepGoing(std::int64_t done, std::int64_t total);
    // keepGoing as the engine's progress callback.
    ProgressFn progress();
    // True when the next keepGoing lets events run: the moment to show what else the job
    // shows of its progress.
    bool due() const { return events_.due(); }
    // The window the last job started in was shown then and has been closed since: nobody is
    // left to tell how it ended.
    bool windowClosed() const;

private:
    bool sameImage() const;
    void end();

    const QWidget* owner_;
    QProgressBar* bar_ = nullptr; // of the job that runs; nullptr while none runs
    const QAbstractButton* stopButton_ = nullptr;
    const ImageBuffer* image_ = nullptr;
    const std::uint8_t* imageData_ = nullptr;
    std::size_t imageSize_ = 0;
    bool windowShown_ = false;
    bool stopAsked_ = false;
    std::optional<BusyCursor> busy_;
    EventPacer events_;
};

} // namespace vantrix
