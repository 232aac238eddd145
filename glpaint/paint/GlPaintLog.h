#pragma once
// Problems of the OpenGL renderer that must not stop the render thread: each
// is logged once per kind and key (the render thread never opens a window
// or waits for a person).
#include <QLoggingCategory>

#include <mutex>
#include <set>
#include <string>

Q_DECLARE_LOGGING_CATEGORY(lcGlPaint)

class GlPaintLog {
public:
    // Logs a warning the first time the (kind, key) pair is seen; true when
    // it was logged.
    bool warnOnce(const std::string& kind, const std::string& key, const std::string& text);
    // Forgets every pair (a renderer that starts over reports again).
    void clear();

private:
    std::mutex m_mutex;
    std::set<std::pair<std::string, std::string>> m_seen;
};
