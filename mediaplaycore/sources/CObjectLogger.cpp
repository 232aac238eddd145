#include "sources/CObjectLogger.h"

#include "engine/PlayerCoreLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {
constexpr size_t kLineBytes = 1022;  // terminating zero included

// Prefix, optional tag, then the message, cut at the line's room.
std::string composeLine(CObjectLogger::LinePrefix prefix, const char* tag, const char* format, va_list args)
{
    char line[kLineBytes];
    (prefix ? prefix : &PlayerCoreLog::formatLinePrefix)(line, sizeof line);
    size_t used = std::strlen(line);
    if (tag && used < sizeof line - 1) {
        std::snprintf(line + used, sizeof line - used, "%s ", tag);
        used = std::strlen(line);
    }
    if (used < sizeof line - 1)
        std::vsnprintf(line + used, sizeof line - used, format, args);
    return line;
}
} // namespace

void CObjectLogger::log(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = composeLine(m_prefix, nullptr, format, args);
    va_end(args);
    append(std::move(line));
}

void CObjectLogger::logTagged(const char* tag, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string line = composeLine(m_prefix, tag ? tag : "", format, args);
    va_end(args);
    append(std::move(line));
}

void CObjectLogger::append(std::string line)
{
    std::lock_guard<std::mutex> lock(m_logLock);
    m_lines.push_back(std::move(line));
    if (m_lines.size() > m_maxLines) {
        m_lines.pop_front();
        ++m_dropped;
    }
}

std::vector<std::string> CObjectLogger::logLines() const
{
    std::lock_guard<std::mutex> lock(m_logLock);
    return {m_lines.begin(), m_lines.end()};
}

size_t CObjectLogger::droppedLogLines() const
{
    std::lock_guard<std::mutex> lock(m_logLock);
    return m_dropped;
}
