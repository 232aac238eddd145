#pragma once
// A local stand-in for the weather web service: it answers every request
// with a scripted status and body, or not at all, and keeps the request lines.
#include <QHash>
#include <QTcpServer>
#include <QTcpSocket>

namespace MediaTest {

// Answers every request with the scripted status and body, or not at all.
class ScriptedWeatherServer : public QObject
{
public:
    int status = 200;
    QByteArray body;
    bool answer = true;
    QList<QByteArray> requestLines;

    ScriptedWeatherServer()
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
        });
        m_server.listen(QHostAddress::LocalHost, 0);
    }
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/weather/").arg(m_server.serverPort()); }

private:
    void onRequest(QTcpSocket *socket)
    {
        QByteArray &received = m_received[socket];
        received += socket->readAll();
        if (!received.contains("\r\n\r\n"))
            return;
        requestLines.append(received.left(received.indexOf("\r\n")));
        if (!answer)
            return;
        socket->write(QByteArray("HTTP/1.1 ") + QByteArray::number(status) + " Scripted\r\n"
                      + "Content-Type: text/xml; charset=utf-8\r\nContent-Length: "
                      + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash<QTcpSocket *, QByteArray> m_received;
};

inline QByteArray goodReply()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><resp><city>上海市</city><wendu>21</wendu>"
                          "<fengli>1级</fengli><shidu>60%</shidu><environment><pm25>35</pm25></environment>"
                          "<forecast><weather><day><type>晴</type><fengli>2级</fengli></day>"
                          "<night><type>多云</type><fengli>3级</fengli></night></weather></forecast>"
                          "<zhishus><zhishu><detail>a</detail></zhishu><zhishu><detail>b</detail></zhishu>"
                          "<zhishu><detail>穿薄外套</detail></zhishu></zhishus></resp>")
        .toUtf8();
}

} // namespace MediaTest
