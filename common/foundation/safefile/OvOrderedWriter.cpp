#include "safefile/OvOrderedWriter.h"

OvOrderedWriter::OvOrderedWriter() : m_thread([this] { run(); }) {}

OvOrderedWriter::~OvOrderedWriter()
{
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_ending = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

OvOrderedWriter &OvOrderedWriter::shared()
{
    static OvOrderedWriter writer;
    return writer;
}

void OvOrderedWriter::post(std::function<void()> job)
{
    if (!job)
        return;
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_jobs.push_back(std::move(job));
    }
    m_changed.notify_all();
}

void OvOrderedWriter::flush()
{
    std::unique_lock<std::mutex> hold(m_lock);
    m_changed.wait(hold, [this] { return m_jobs.empty() && !m_busy; });
}

void OvOrderedWriter::run()
{
    std::unique_lock<std::mutex> hold(m_lock);
    for (;;) {
        m_changed.wait(hold, [this] { return m_ending || !m_jobs.empty(); });
        if (m_jobs.empty())
            return;  // ending, with nothing left to write
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        hold.unlock();
        job();
        hold.lock();
        m_busy = false;
        m_changed.notify_all();
    }
}
