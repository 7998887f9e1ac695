#pragma once
// A thread of its own for one job at a time: the line reader's file reads run on it while the
// caller works on the lines, so that the file system's copying overlaps the work.
// The thread starts with the first job and ends with the object; where no thread can be had,
// each job runs at once on the caller's thread.

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace vantrix {

class JobThread {
public:
    JobThread() = default;
    ~JobThread();
    JobThread(const JobThread&) = delete;
    JobThread& operator=(const JobThread&) = delete;

    // Waits for the job before, then hands over this one.
    void run(std::function<void()> job);
    // Returns once no job is running.
    void wait();

private:
    void work();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::function<void()> job_; // set while a job waits or runs
    bool quit_ = false;
    std::thread thread_;
};

} // namespace vantrix
