/*
 * Passes jobs through the single slot job_, guarded by mutex_; it stays set until the job has
 * finished, which is what run() and wait() watch. One condition variable serves both sides, hence
 * notify_all.
 */
#include "srecord/job_thread.h"

#include <system_error>
#include <utility>

namespace vantrix {

JobThread::~JobThread() {
    if (thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            quit_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
}

void JobThread::run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
    if (!thread_.joinable()) {
        try {
            thread_ = std::thread(&JobThread::work, this);
        } catch (const std::system_error&) {
            // The job has not been moved yet, so it can still run here, with the lock released.
            lock.unlock();
            job();
            return;
        }
    }
    job_ = std::move(job);
    lock.unlock();
    changed_.notify_all();
}

void JobThread::wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !job_; });
}

void JobThread::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return quit_ || job_; });
        // Testing job_ rather than quit_ lets a job handed over before the end still run.
        if (!job_) {
            return; // quit_, and no job left
        }
        lock.unlock();
        job_();
        lock.lock();
        job_ = nullptr;
        changed_.notify_all();
    }
}

} // namespace vantrix
