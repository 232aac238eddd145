#pragma once
// Collects the Qt log lines written while it lives (from any thread), so a
// test can check what was logged. Only one capture may be active at a time.
#include <atomic>
#include <mutex>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace OvTest {

class LogCapture
{
public:
    LogCapture() { s_active = this; m_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(m_previous); s_active = nullptr; }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const { std::lock_guard<std::mutex> lock(m_mutex); return m_lines; }
    QStringList linesContaining(const QString &text) const
    {
        return lines().filter(text);
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (LogCapture *capture = s_active.load()) {
            std::lock_guard<std::mutex> lock(capture->m_mutex);
            capture->m_lines.append(message);
        }
    }

    static inline std::atomic<LogCapture *> s_active{nullptr};
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

} // namespace OvTest
