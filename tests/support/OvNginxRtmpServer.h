#pragma once
// nginx with the RTMP module, in the foreground as the current user, with
// its configuration and logs in a temporary folder: one application "live"
// on a free port of 127.0.0.1. Header-only, Qt Core and Network alone.
#include "support/OvWaitUntil.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

class OvNginxRtmpServer
{
public:
    OvNginxRtmpServer() : m_port(freePort())
    {
        QFile config(m_dir.filePath("nginx.conf"));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write(QStringLiteral("daemon off;\nmaster_process off;\npid %1/nginx.pid;\nerror_log %1/error.log info;\n"
                                    "load_module /usr/lib/nginx/modules/ngx_rtmp_module.so;\n"
                                    "events { worker_connections 64; }\n"
                                    "rtmp { server { listen 127.0.0.1:%2; application live { live on; } } }\n")
                         .arg(m_dir.path())
                         .arg(m_port)
                         .toUtf8());
    }
    ~OvNginxRtmpServer() { stop(); }

    bool start()
    {
        m_process.start("nginx", {"-p", m_dir.path(), "-c", m_dir.filePath("nginx.conf"), "-e", m_dir.filePath("error.log")});
        if (!m_process.waitForStarted(10000))
            return false;
        return OvTest::waitUntil([&] { return acceptsConnections() || m_process.state() == QProcess::NotRunning; })
               && m_process.state() == QProcess::Running;
    }
    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        if (!m_process.waitForFinished(10000)) {
            m_process.kill();
            m_process.waitForFinished(10000);
        }
    }
    int port() const { return m_port; }

private:
    static int freePort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        return probe.serverPort();
    }
    bool acceptsConnections() const
    {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, quint16(m_port));
        return probe.waitForConnected(200);
    }

    QTemporaryDir m_dir;
    int m_port;
    QProcess m_process;
};
