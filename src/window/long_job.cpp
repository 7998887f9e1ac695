#include "window/long_job.h"

#include <QCoreApplication>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <climits>

namespace vantrix {

LongJob::Run::Run(Run&& other) noexcept : job_(other.job_) {
    other.job_ = nullptr;
}

LongJob::Run::~Run() {
    if (job_ != nullptr)
        job_->end();
}

LongJob::Run LongJob::start(QProgressBar* bar, const ImageBuffer* image,
                            const QAbstractButton* stopButton) {
    if (runs())
        return Run(nullptr);
    bar_ = bar;
    stopButton_ = stopButton;
    image_ = image;
    imageData_ = image != nullptr ? image->data() : nullptr;
    imageSize_ = image != nullptr ? image->size() : 0;
    windowShown_ = owner_->window()->isVisible();
    stopAsked_ = false;
    busy_.emplace();
    events_.restart();
    bar_->setValue(0);
    bar_->show();
    return Run(this);
}

void LongJob::end() {
    bar_->setValue(0);
    bar_->hide();
    busy_.reset();
    // A press that came while the job ended was meant for it (a stop), not the start of the
    // next one: it is taken while the job still counts as running.
    QCoreApplication::processEvents();
    bar_ = nullptr;
    stopButton_ = nullptr;
    image_ = nullptr;
    stopAsked_ = false;
}

bool LongJob::runsFrom(const QAbstractButton* button) const {
    return runs() && button != nullptr && stopButton_ == button;
}

bool LongJob::keepGoing(std::int64_t done, std::int64_t total) {
    if (events_.due()) {
        bar_->setRange(0, static_cast<int>(std::clamp<std::int64_t>(total, 1, INT_MAX)));
        bar_->setValue(static_cast<int>(std::clamp<std::int64_t>(done, 0, bar_->maximum())));
        events_.runEvents();
    }
    return !stopAsked_ && sameImage() && !windowClosed();
}

ProgressFn LongJob::progress() {
    return [this](std::int64_t done, std::int64_t total) { return keepGoing(done, total); };
}

bool LongJob::windowClosed() const {
    return windowShown_ && !owner_->window()->isVisible();
}

// Opening another image while events ran frees the bytes being read. A new image is read
// into a new buffer while the old one still exists, so its address differs.
bool LongJob::sameImage() const {
    return image_ == nullptr || (image_->data() == imageData_ && image_->size() == imageSize_);
}

} // namespace vantrix
