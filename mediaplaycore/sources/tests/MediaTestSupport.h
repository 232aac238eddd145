#pragma once
// Shared by the source tests: fixtures made with the ffmpeg program, a
// recorder that drains a sample queue on its own thread, and small servers on
// 127.0.0.1 (port chosen by the kernel) that hand files to the reader.
#include "sources/CQueue.h"
#include "support/OvMediaGenerators.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/frame.h>
}

namespace MediaTest {

// Closes the input even when an assertion leaves the test early.
struct InputCloser {
    void operator()(AVFormatContext* format) const { avformat_close_input(&format); }
};
using InputPtr = std::unique_ptr<AVFormatContext, InputCloser>;

struct Seen {
    bool frame = false;
    bool end = false;
    bool control = false;
    bool flush = false;
    int32_t controlValue = 0;
    int32_t endCode = 0;
    int64_t position = 0;
    int64_t duration = 0;
    int32_t samples = 0;     // audio: samples per channel
    int32_t sampleRate = 0;
    int32_t width = 0;
};

// Drains a queue on its own thread (so producers never block on it) and keeps
// what passed, until stopped.
class QueueRecorder {
public:
    // A null queue records nothing.
    explicit QueueRecorder(CQueue* queue) : m_queue(queue)
    {
        if (m_queue)
            m_thread = std::thread([this] { run(); });
    }
    ~QueueRecorder() { stop(); }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<Seen> seen()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }
    // Waits (bounded) until the predicate holds for what was seen so far.
    bool waitFor(const std::function<bool(const std::vector<Seen>&)>& done, int timeoutMs = 20000)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return done(m_seen); });
    }

private:
    void run()
    {
        while (!m_stop.load()) {
            SamplePtr sample;
            if (!m_queue->TryPop(&sample)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            Seen entry;
            entry.frame = sample->isFrame();
            entry.end = sample->endOfStream;
            entry.control = sample->control;
            entry.flush = sample->flush;
            entry.controlValue = sample->controlValue;
            entry.endCode = sample->endCode;
            entry.position = sample->position;
            entry.duration = sample->duration;
            if (AVFrame* frame = sample->frame()) {
                entry.samples = frame->nb_samples;
                entry.sampleRate = frame->sample_rate;
                entry.width = frame->width;
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_seen.push_back(entry);
            }
            m_changed.notify_all();
        }
    }

    CQueue* m_queue;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Seen> m_seen;
};

inline bool hasEnd(const std::vector<Seen>& seen)
{
    for (const Seen& s : seen)
        if (s.end)
            return true;
    return false;
}

// A control marker has passed, and a frame after it.
inline bool hasMarkerThenFrame(const std::vector<Seen>& seen)
{
    bool marker = false;
    for (const Seen& s : seen) {
        marker = marker || s.control;
        if (marker && s.frame)
            return true;
    }
    return false;
}

// Serves on 127.0.0.1 until destroyed; each accepted connection is handed to
// the handler on a thread of its own (a seeking HTTP client opens its next
// connection before it closes the last).
class LocalServer {
public:
    using Handler = std::function<void(int socket)>;
    explicit LocalServer(Handler handler);
    ~LocalServer();
    int port() const { return m_port; }

private:
    void run();
    Handler m_handler;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<std::thread> m_connections;
};

// Sends the whole file, then closes: an MPEG-TS stream over TCP.
LocalServer::Handler sendFileOnce(const QString& path);
// An HTTP/1.0 stream of the file without a length: the first bytes at once,
// the rest once goOn answers true (or after a minute).
LocalServer::Handler streamWithPause(const QString& path, int firstBytes, std::function<bool()> goOn);
// The file with its length and no byte ranges, whatever the request asks
// (as Python's http.server and many small servers answer): every request
// gets the whole file from its start.
LocalServer::Handler sendWholeFileWithLength(const QString& path);
// A small HTTP/1.0 server for the files of a folder (GET only, with
// "Range: bytes=N-" answered by 206 so clients can seek).
LocalServer::Handler serveFolder(const QString& folder);

} // namespace MediaTest
