#pragma once
// nginx with the RTMP module as a local push server: in the foreground as
// the current user, listening on a free port of 127.0.0.1 with one "live"
// application, its configuration and logs in a temporary folder. start()
// may be called again after stop(): the server comes back on the same port.
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace OvTest {

class NginxRtmpServer
{
public:
    // With `recording` on, the server writes the video of every stream it
    // takes to recorded(stream) as it arrives.
    explicit NginxRtmpServer(bool recording = false) : m_port(freePort())
    {
        QFile config(m_dir.filePath(QStringLiteral("nginx.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("daemon off;\nmaster_process off;\npid %1/nginx.pid;\nerror_log %1/error.log info;\n"
                                    "load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
                                    "events { worker_connections 64; }\n"
                                    "rtmp { server { listen 127.0.0.1:%2; application live { live on; %3} } }\n")
                         .arg(m_dir.path())
                         .arg(m_port)
                         .arg(recording ? QStringLiteral("record video; record_unique off; record_path %1; ").arg(m_dir.path())
                                        : QString())
                         .toUtf8());
    }
    ~NginxRtmpServer() { stop(); }
    NginxRtmpServer(const NginxRtmpServer &) = delete;
    NginxRtmpServer &operator=(const NginxRtmpServer &) = delete;

    // Whether nginx with the module can run here at all.
    static bool available() { return QFile::exists(QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so")); }

    bool start()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("nginx"), {"-p", m_dir.path(), "-c", m_dir.filePath(QStringLiteral("nginx.conf")),
                                                  "-e", m_dir.filePath(QStringLiteral("error.log"))});
        if (!m_process.waitForStarted(10000))
            return false;
        return waitUntil([&] { return accepts() || m_process.state() == QProcess::NotRunning; })
               && m_process.state() == QProcess::Running;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.kill();
        m_process.waitForFinished(10000);
    }
    quint16 port() const { return m_port; }
    QString url(const QString &stream) const
    {
        return QStringLiteral("rtmp://127.0.0.1:%1/live/%2").arg(m_port).arg(stream);
    }
    // The FLV file a recording server writes of the stream.
    QString recorded(const QString &stream) const { return m_dir.filePath(stream + QStringLiteral(".flv")); }

    static quint16 freePort()
    {
        QTcpServer probe;
        return probe.listen(QHostAddress::LocalHost) ? probe.serverPort() : 0;
    }

private:
    bool accepts() const
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, m_port);
        return socket.waitForConnected(200);
    }

    QTemporaryDir m_dir;
    quint16 m_port;
    QProcess m_process;
};

} // namespace OvTest
