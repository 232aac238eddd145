#include "paint/GlPaintLog.h"

// Debug lines (one per texture made) only when asked for through QT_LOGGING_RULES.
Q_LOGGING_CATEGORY(lcGlPaint, "orvane.render.gl", QtInfoMsg)

bool GlPaintLog::warnOnce(const std::string& kind, const std::string& key, const std::string& text)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_seen.emplace(kind, key).second)
            return false;
    }
    qCWarning(lcGlPaint).noquote() << QString::fromStdString(text);
    return true;
}

void GlPaintLog::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_seen.clear();
}
