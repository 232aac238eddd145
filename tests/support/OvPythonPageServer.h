#pragma once
// A page server on 127.0.0.1 (python3) over a folder: a file of the folder
// is served as it is, any other path as a page of #336699. Paths starting
// with the locked prefix ask for basic authentication ("operator" and
// "s3cret", realm "Staff <area>"; an empty prefix locks every path, none is
// locked with tls). With tls the server speaks TLS with the folder's
// cert.pem and key.pem. Each request's path and whether it was let in are
// appended to the folder's "requests.txt".
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QThread>

namespace OvTest {

class PythonPageServer
{
public:
    static constexpr const char *user = "operator";
    static constexpr const char *password = "s3cret";

    PythonPageServer(const QString &folder, bool tls, const QString &lockedPrefix = QString()) : folder(folder)
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
        probe.close();
        const QString script = QStringLiteral(
            "import base64,http.server,os,ssl,sys\n"
            "tls=sys.argv[2]=='1'\n"
            "locked=sys.argv[3]\n"
            "class H(http.server.BaseHTTPRequestHandler):\n"
            "  def do_GET(s):\n"
            "    key='Basic '+base64.b64encode(b'operator:s3cret').decode()\n"
            "    ok=tls or not s.path.startswith(locked) or s.headers.get('Authorization')==key\n"
            "    open('requests.txt','a').write(s.path+(' in' if ok else ' out')+'\\n')\n"
            "    if not ok:\n"
            "      s.send_response(401); s.send_header('WWW-Authenticate','Basic realm=\"Staff <area>\"'); s.end_headers(); return\n"
            "    name=s.path.split('?')[0][len(locked) if s.path.startswith(locked) else 0:].lstrip('/')\n"
            "    body=open(name,'rb').read() if name and os.path.isfile(name) else "
            "b\"<html><body style='margin:0;background:#336699'></body></html>\"\n"
            "    s.send_response(200)\n"
            "    s.send_header('Content-Type','image/png' if name.endswith('.ico') else 'text/html'); s.end_headers()\n"
            "    s.wfile.write(body)\n"
            "  def log_message(s,*a): pass\n"
            "d=http.server.ThreadingHTTPServer(('127.0.0.1',int(sys.argv[1])),H)\n"
            "if tls:\n"
            "  c=ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); c.load_cert_chain('cert.pem','key.pem')\n"
            "  d.socket=c.wrap_socket(d.socket,server_side=True)\n"
            "d.serve_forever()\n");
        server.setWorkingDirectory(folder);
        server.start(QStringLiteral("/usr/bin/python3"),
                     {"-c", script, QString::number(port), tls ? "1" : "0", lockedPrefix});
        server.waitForStarted(10000);
        QThread::msleep(500);
    }
    ~PythonPageServer()
    {
        server.kill();
        server.waitForFinished(5000);
    }
    PythonPageServer(const PythonPageServer &) = delete;
    PythonPageServer &operator=(const PythonPageServer &) = delete;

    QString address(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1/%2").arg(port).arg(path); }
    QString requests() const
    {
        QFile file(QDir(folder).filePath(QStringLiteral("requests.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    const QString folder;
    quint16 port = 0;
    QProcess server;
};

} // namespace OvTest
