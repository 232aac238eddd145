#pragma once
// Peers of the update tests: an HTTPS server on 127.0.0.1 with a certificate
// made for the run and trusted by this process only, a plain HTTP server to
// show what is refused, and a publisher that signs installers with an
// Ed25519 key of its own.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <openssl/evp.h>

#include <functional>
#include <memory>

namespace UpdateTest {

struct Answer
{
    int status = 200;
    QByteArray body;
    bool hang = false;       // accept and never answer
    int chunks = 1;          // body written in this many pieces
    bool noLength = false;   // no Content-Length: the body ends when the connection closes
    int cutAfter = -1;       // close the connection after this many body bytes
};

// The certificate and key of the run's HTTPS server, trusted as a CA by the
// default configuration that every network access manager of the process uses.
class TestCertificate
{
public:
    static TestCertificate &instance()
    {
        static TestCertificate made;
        return made;
    }
    bool valid() const { return !certificate.isNull() && !key.isNull(); }

    QSslCertificate certificate;
    QSslKey key;

private:
    TestCertificate()
    {
        QTemporaryDir dir;
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", dir.filePath("key.pem"), "-out", dir.filePath("cert.pem"), "-days", "2", "-subj",
                       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        QFile certFile(dir.filePath("cert.pem"));
        QFile keyFile(dir.filePath("key.pem"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            return;
        certificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        key = QSslKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificate(certificate);
        QSslConfiguration::setDefaultConfiguration(trusted);
    }
};

// A small HTTP/1.1 server answering each request through a route; HTTPS
// unless made plain.
class TestServer : public QTcpServer
{
public:
    using Route = std::function<Answer(const QString &path, const QUrlQuery &query)>;

    explicit TestServer(Route route, bool tls = true) : routeOf(std::move(route)), secure(tls)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
        });
        listen(QHostAddress::LocalHost, 0);
    }

    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    QString url(const QString &path) const
    {
        return (secure ? QStringLiteral("https://") : QStringLiteral("http://")) + address() + path;
    }
    QStringList requests;
    int connections = 0;

protected:
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        if (!secure) {
            QTcpServer::incomingConnection(descriptor);
            return;
        }
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(TestCertificate::instance().certificate);
        socket->setPrivateKey(TestCertificate::instance().key);
        socket->startServerEncryption();
        addPendingConnection(socket);
    }

private:
    void serve(QTcpSocket *socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n") || socket->property("served").toBool())
            return;
        socket->setProperty("served", true);
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        const QUrl target(QString::fromLatin1(line.value(1)));
        requests.append(target.toString());
        const Answer answer = routeOf(target.path(), QUrlQuery(target));
        if (answer.hang)
            return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\n";
        if (!answer.noLength)
            head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
        head += "Connection: close\r\n\r\n";
        socket->write(head);
        const QByteArray body = answer.cutAfter >= 0 ? answer.body.left(answer.cutAfter) : answer.body;
        const int piece = qMax(1, int(body.size()) / qMax(1, answer.chunks));
        for (int at = 0; at < body.size(); at += piece) {
            socket->write(body.mid(at, piece));
            socket->flush();
            socket->waitForBytesWritten(1000);
        }
        if (answer.cutAfter >= 0) {
            socket->abort();   // no orderly close: the transfer is cut
            return;
        }
        socket->disconnectFromHost();
    }

    Route routeOf;
    bool secure;
};

// The maker of the installers: an Ed25519 key pair of its own.
class Publisher
{
public:
    Publisher() : key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}

    // The public key as the setting holds it: the 32 raw bytes in Base64.
    QString publicKey() const
    {
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key.get(), raw, &size);
        return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(raw), int(size)).toBase64());
    }
    QByteArray sign(const QByteArray &data) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        QByteArray signature(64, Qt::Uninitialized);
        size_t size = size_t(signature.size());
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get());
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char *>(signature.data()), &size,
                       reinterpret_cast<const unsigned char *>(data.constData()), size_t(data.size()));
        return signature;
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key;
};

} // namespace UpdateTest
