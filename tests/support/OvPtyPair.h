#pragma once
// A pair of connected pseudo-terminals made by socat, standing in for a
// serial cable: the program opens one end by its link path, the test reads
// and writes the far end. kill() pulls the cable (both ends go away);
// start() again makes a new pair under the same links. Header-only.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

#include <chrono>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace OvTest {

class PtyPair
{
public:
    PtyPair(const QString &nearLink, const QString &farLink) : m_near(nearLink), m_far(farLink) {}
    ~PtyPair() { kill(); }
    PtyPair(const PtyPair &) = delete;
    PtyPair &operator=(const PtyPair &) = delete;

    static bool available() { return !QStandardPaths::findExecutable(QStringLiteral("socat")).isEmpty(); }

    bool start(int timeoutMs = 5000)
    {
        kill();
        m_socat.setProgram(QStringLiteral("socat"));
        m_socat.setArguments({QStringLiteral("pty,raw,echo=0,link=%1").arg(m_near),
                              QStringLiteral("pty,raw,echo=0,link=%1").arg(m_far)});
        m_socat.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_socat.start();
        if (!m_socat.waitForStarted(timeoutMs))
            return false;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!(QFileInfo::exists(m_near) && QFileInfo::exists(m_far))) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return openFar();
    }

    // Ends socat; its links go with it.
    void kill()
    {
        closeFar();
        if (m_socat.state() != QProcess::NotRunning) {
            m_socat.terminate();
            if (!m_socat.waitForFinished(3000)) {
                m_socat.kill();
                m_socat.waitForFinished(3000);
            }
        }
    }

    QString nearPath() const { return m_near; }
    QString farPath() const { return m_far; }
    qint64 socatPid() const { return m_socat.processId(); }

    bool writeFar(const QByteArray &bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::write(m_fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n <= 0)
                return false;
            done += n;
        }
        return true;
    }

    // What the far end reads until `count` bytes came or nothing came for
    // quietMs (after the first byte) or timeoutMs passed.
    QByteArray readFar(int count, int timeoutMs = 3000, int quietMs = 0)
    {
        QByteArray got;
        const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (got.size() < count) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  limit - std::chrono::steady_clock::now()).count();
            if (left <= 0)
                break;
            pollfd p{m_fd, POLLIN, 0};
            const int wait = quietMs > 0 && !got.isEmpty() ? std::min<int>(quietMs, int(left)) : int(left);
            if (::poll(&p, 1, wait) <= 0) {
                if (quietMs > 0 && !got.isEmpty())
                    break;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            got.append(buffer, int(n));
        }
        return got;
    }

    // Reads and forgets what is waiting now.
    void drainFar()
    {
        readFar(1 << 20, 50, 20);
    }

private:
    bool openFar()
    {
        m_fd = ::open(QFile::encodeName(m_far).constData(), O_RDWR | O_NOCTTY);
        if (m_fd < 0)
            return false;
        termios mode{};
        tcgetattr(m_fd, &mode);
        cfmakeraw(&mode);
        tcsetattr(m_fd, TCSANOW, &mode);
        return true;
    }

    void closeFar()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }

    QString m_near;
    QString m_far;
    QProcess m_socat;
    int m_fd = -1;
};

} // namespace OvTest
