#include "MediaTestSupport.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace MediaTest {

LocalServer::LocalServer(Handler handler) : m_handler(std::move(handler))
{
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::listen(m_listener, 8) == 0
        && ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { run(); });
}

LocalServer::~LocalServer()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
    for (std::thread& connection : m_connections)
        connection.join();
    ::close(m_listener);
}

void LocalServer::run()
{
    while (!m_stop.load()) {
        pollfd waiting{m_listener, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept(m_listener, nullptr, nullptr);
        if (client < 0)
            continue;
        // A client that stops reading cannot hold a sender for ever.
        timeval limit{5, 0};
        ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        m_connections.emplace_back([this, client] {
            m_handler(client);
            ::close(client);
        });
    }
}

namespace {
void sendAll(int socket, const QByteArray& data)
{
    qint64 sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(socket, data.constData() + sent, static_cast<size_t>(data.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}
// The request's head, or nothing when the client sent none within 5 s.
QByteArray readRequest(int socket)
{
    QByteArray request;
    char buffer[4096];
    while (!request.contains("\r\n\r\n")) {
        pollfd readable{socket, POLLIN, 0};
        if (::poll(&readable, 1, 5000) <= 0)
            return {};
        const ssize_t n = ::recv(socket, buffer, sizeof buffer, 0);
        if (n <= 0)
            return {};
        request.append(buffer, static_cast<int>(n));
    }
    return request;
}
} // namespace

LocalServer::Handler streamWithPause(const QString& path, int firstBytes, std::function<bool()> goOn)
{
    return [path, firstBytes, goOn](int socket) {
        QFile file(path);
        if (readRequest(socket).isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        const QByteArray body = file.readAll();
        // Chunked, without a length: the client cannot seek, and the last
        // (empty) chunk ends the stream cleanly.
        auto chunk = [](const QByteArray& data) {
            return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
        };
        sendAll(socket, "HTTP/1.1 200 OK\r\nContent-Type: video/mp2t\r\nTransfer-Encoding: chunked\r\n"
                        "Connection: close\r\n\r\n"
                            + chunk(body.left(firstBytes)));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!goOn() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        sendAll(socket, chunk(body.mid(firstBytes)) + "0\r\n\r\n");
    };
}

LocalServer::Handler sendFileOnce(const QString& path)
{
    return [path](int socket) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            sendAll(socket, file.readAll());
    };
}

LocalServer::Handler sendWholeFileWithLength(const QString& path)
{
    return [path](int socket) {
        QFile file(path);
        if (readRequest(socket).isEmpty() || !file.open(QIODevice::ReadOnly))
            return;
        const QByteArray body = file.readAll();
        sendAll(socket, "HTTP/1.0 200 OK\r\nContent-Type: video/mp2t\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    };
}

LocalServer::Handler serveFolder(const QString& folder)
{
    return [folder](int socket) {
        const QByteArray request = readRequest(socket);
        if (request.isEmpty())
            return;
        const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
        const QString name = words.size() > 1 ? QString::fromUtf8(words[1]).section('?', 0, 0) : QString();
        QFile file(QDir(folder).filePath(name.mid(1)));
        if (words.value(0) != "GET" || name.contains(QStringLiteral("..")) || !file.open(QIODevice::ReadOnly)) {
            sendAll(socket, "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        const QByteArray body = file.readAll();
        const QByteArray type = name.endsWith(QStringLiteral(".m3u8")) ? "application/vnd.apple.mpegurl"
                                : name.endsWith(QStringLiteral(".mp4")) ? "video/mp4"
                                                                          : "video/mp2t";
        const QByteArray rangeField("\r\nRange: bytes=");
        const int rangeAt = request.indexOf(rangeField);
        const qint64 from = rangeAt < 0 ? 0 : request.mid(rangeAt + rangeField.size()).split('-').value(0).toLongLong();
        if (from > 0 && from < body.size()) {
            sendAll(socket, "HTTP/1.0 206 Partial Content\r\nContent-Type: " + type + "\r\nContent-Range: bytes "
                                + QByteArray::number(from) + "-" + QByteArray::number(body.size() - 1) + "/"
                                + QByteArray::number(body.size()) + "\r\nContent-Length: "
                                + QByteArray::number(body.size() - from) + "\r\nConnection: close\r\n\r\n"
                                + body.mid(static_cast<int>(from)));
            return;
        }
        sendAll(socket, "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\nAccept-Ranges: bytes\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    };
}

} // namespace MediaTest
