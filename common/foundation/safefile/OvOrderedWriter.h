#pragma once
// Disk writes taken off the calling thread (the window's, whose event loop
// must not wait for a sync to disk): each job runs on the writer's own
// thread, one after another in the order posted. Nothing posted is lost:
// flush() waits for every job posted before it, and the shared writer
// finishes its jobs when the program ends.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class OvOrderedWriter
{
public:
    OvOrderedWriter();
    // Runs the jobs still waiting, then ends the thread.
    ~OvOrderedWriter();
    OvOrderedWriter(const OvOrderedWriter &) = delete;
    OvOrderedWriter &operator=(const OvOrderedWriter &) = delete;

    // The process's writer, made on first use and finished at exit.
    static OvOrderedWriter &shared();

    void post(std::function<void()> job);
    // Returns once every job posted before the call has run.
    void flush();

private:
    void run();

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_jobs;
    bool m_busy = false;
    bool m_ending = false;
    std::thread m_thread;
};
