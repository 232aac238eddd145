#pragma once
// Collects the Qt log lines written while it lives (from any thread), so a
// test can check what was logged. Only one capture may be active at a time.
#include <mutex>

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace OvTest {

class LogCapture
{
public:
    LogCapture()
    {
        {
            std::lock_guard<std::mutex> lock(s_mutex);
            s_active = this;
        }
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // A worker thread may be logging right now: the capture leaves under the
    // lock that every line takes, so no line reaches a capture that is gone.
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        std::lock_guard<std::mutex> lock(s_mutex);
        s_active = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const { std::lock_guard<std::mutex> lock(s_mutex); return m_lines; }
    QStringList linesContaining(const QString &text) const
    {
        return lines().filter(text);
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        if (s_active)
            s_active->m_lines.append(message);
    }

    static inline std::mutex s_mutex;
    static inline LogCapture *s_active = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

} // namespace OvTest
