#pragma once
// The log of one engine object (a source, a file, a play list): lines kept in
// memory in the order written and dropped with the object. Only the newest
// lines are kept, so a file that plays for days does not grow without bound.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

class CObjectLogger {
public:
    static constexpr size_t kMaxLines = 512;
    // Writes a line's opening (time, thread) into out, NUL-terminated.
    using LinePrefix = void (*)(char* out, size_t size);

    CObjectLogger() = default;
    // A log that keeps at most maxLines lines, each opened by the given prefix.
    CObjectLogger(size_t maxLines, LinePrefix prefix) : m_maxLines(maxLines), m_prefix(prefix) {}
    virtual ~CObjectLogger() = default;

    // printf-style; the line starts with the debug-log prefix and holds at most 1021 bytes.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same with a tag and one blank before the message.
    void logTagged(const char* tag, const char* format, ...) __attribute__((format(printf, 3, 4)));

    std::vector<std::string> logLines() const;
    // Lines pushed out by newer ones since construction.
    size_t droppedLogLines() const;

    CObjectLogger(const CObjectLogger&) = delete;
    CObjectLogger& operator=(const CObjectLogger&) = delete;

private:
    void append(std::string line);

    size_t m_maxLines = kMaxLines;
    LinePrefix m_prefix = nullptr;  // null: the debug log's prefix
    mutable std::mutex m_logLock;
    std::deque<std::string> m_lines;
    size_t m_dropped = 0;
};
