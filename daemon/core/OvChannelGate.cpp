#include "core/OvChannelGate.h"

#include "core/OvPeerLogging.h"
#include "core/OvPeerWire.h"
#include "envelope/OvRecordEnvelope.h"

#include <QTcpSocket>

OvChannelGate::OvChannelGate(QTcpSocket *socket, Side side, const QByteArray &secret)
    : QObject(socket), m_socket(socket), m_side(side), m_secret(secret)
{
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        refuse(QStringLiteral("no valid first message within %1 ms").arg(firstMessageMs));
    });
    m_deadline.start(firstMessageMs);
    if (socket->state() == QAbstractSocket::ConnectedState)
        begin();
    else
        connect(socket, &QTcpSocket::connected, this, &OvChannelGate::begin);
}

bool OvChannelGate::takeEnvelope(QTcpSocket *socket, QByteArray *text, bool *tooLong)
{
    *tooLong = false;
    const qsizetype bound = OvPeerWire::maxMessageBytes * 4 / 3 + 8;
    const QByteArray waiting = socket->peek(qMin<qint64>(socket->bytesAvailable(), bound + 2));
    const int end = waiting.indexOf(OvRecordEnvelope::endMark());
    if (end < 0) {
        *tooLong = waiting.size() > bound;
        return false;
    }
    *text = socket->read(end + 2).left(end);
    return true;
}

void OvChannelGate::begin()
{
    if (m_handshake)
        return;
    m_handshake = std::make_unique<OvLinkHandshake>(m_side, m_secret, m_socket->peerAddress().isLoopback());
    // The challenge, the first message and the heart beats are small
    // records sent back to back: none waits for the peer's acknowledgement.
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::readyRead, this, &OvChannelGate::onReadyRead);
    m_socket->write(OvRecordEnvelope::wrap(m_handshake->hello()));
    m_socket->flush();
    if (m_socket->bytesAvailable() > 0)
        QTimer::singleShot(0, this, &OvChannelGate::onReadyRead);
}

void OvChannelGate::onReadyRead()
{
    while (!m_done) {
        QByteArray text;
        bool tooLong = false;
        if (!takeEnvelope(m_socket, &text, &tooLong)) {
            if (tooLong)
                refuse(QStringLiteral("more than %1 bytes without ending a message").arg(OvPeerWire::maxMessageBytes));
            return;
        }
        auto decoded = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded) {
            refuse(QStringLiteral("a message that is not Base64"));
            return;
        }
        if (!m_passed) {
            if (!takeHandshakeRecord(*decoded))
                return;
            continue;
        }
        finish();
        Q_EMIT firstMessage(*decoded);
        return;
    }
}

bool OvChannelGate::takeHandshakeRecord(const QByteArray &record)
{
    QByteArray answer;
    QString why;
    const auto outcome = m_handshake->take(record, &answer, &why);
    if (!answer.isEmpty()) {
        m_socket->write(OvRecordEnvelope::wrap(answer));
        m_socket->flush();
    }
    if (outcome == OvLinkHandshake::Outcome::Refused) {
        refuse(why);
        return false;
    }
    if (outcome == OvLinkHandshake::Outcome::Pending)
        return true;
    m_passed = true;
    if (m_side == Side::Connecting) {
        finish();
        Q_EMIT opened();
        return false;
    }
    return true;
}

void OvChannelGate::finish()
{
    m_done = true;
    m_deadline.stop();
    m_socket->disconnect(this);
    deleteLater();
}

void OvChannelGate::refuse(const QString &why)
{
    if (m_done)
        return;
    m_done = true;
    m_deadline.stop();
    qCWarning(lcDaemonNetwork).noquote().nospace() << "Peer channel from " << m_socket->peerAddress().toString()
                                                   << ':' << m_socket->peerPort() << " closed: " << why;
    m_socket->disconnect(this);
    Q_EMIT refused(why);
    m_socket->abort();
    m_socket->deleteLater();
}
