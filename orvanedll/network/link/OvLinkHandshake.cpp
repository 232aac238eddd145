#include "network/link/OvLinkHandshake.h"

#include "envelope/OvRecordEnvelope.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace {

QByteArray randomNonce()
{
    QByteArray nonce(OvLinkHandshake::nonceBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()),
                                          OvLinkHandshake::nonceBytes / 4);
    return nonce;
}

// Compares in time independent of where the first difference lies.
bool sameCode(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray record(qint32 kind, const QByteArray &bytes)
{
    QByteArray out;
    QDataStream stream(&out, QIODevice::WriteOnly);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    stream << kind << bytes;
    return out;
}

} // namespace

OvLinkHandshake::OvLinkHandshake(Side side, const QByteArray &secret, bool peerIsLocal)
    : m_side(side), m_secret(secret), m_peerIsLocal(peerIsLocal), m_ownNonce(randomNonce())
{
}

QByteArray OvLinkHandshake::hello() const
{
    return record(HelloKind, m_ownNonce);
}

QByteArray OvLinkHandshake::connectingNonce() const
{
    return m_side == Side::Connecting ? m_ownNonce : m_peerNonce;
}

QByteArray OvLinkHandshake::acceptingNonce() const
{
    return m_side == Side::Accepting ? m_ownNonce : m_peerNonce;
}

QByteArray OvLinkHandshake::proof(const QByteArray &secret, Side from, const QByteArray &connectingNonce,
                                  const QByteArray &acceptingNonce)
{
    QMessageAuthenticationCode code(QCryptographicHash::Sha256, secret);
    code.addData(from == Side::Connecting ? QByteArrayLiteral("station-link connecting")
                                          : QByteArrayLiteral("station-link accepting"));
    code.addData(connectingNonce);
    code.addData(acceptingNonce);
    return code.result();
}

OvLinkHandshake::Outcome OvLinkHandshake::refuse(QString *why, const char *reason)
{
    if (why)
        *why = QString::fromUtf8(reason);
    m_outcome = Outcome::Refused;
    return m_outcome;
}

OvLinkHandshake::Outcome OvLinkHandshake::take(const QByteArray &bytes, QByteArray *answer, QString *why)
{
    if (answer)
        answer->clear();
    if (m_outcome != Outcome::Pending)
        return m_outcome;
    if (m_secret.isEmpty() && !m_peerIsLocal)
        return refuse(why, "no station secret is set, so only this machine may connect");
    QDataStream stream(bytes);
    stream.setVersion(OvRecordEnvelope::streamVersion);
    qint32 kind = -1;
    QByteArray carried;
    stream >> kind >> carried;
    if (stream.status() != QDataStream::Ok)
        return refuse(why, "an unreadable record in place of the challenge");
    if (kind == HelloKind && m_peerNonce.isEmpty()) {
        if (carried.size() != nonceBytes || carried == m_ownNonce)
            return refuse(why, "a challenge of the wrong form");
        m_peerNonce = carried;
        if (answer)
            *answer = record(ProofKind, proof(m_secret, m_side, connectingNonce(), acceptingNonce()));
        return m_outcome;
    }
    if (kind != ProofKind || m_peerNonce.isEmpty())
        return refuse(why, "a record before the challenge and response");
    const Side peerSide = m_side == Side::Connecting ? Side::Accepting : Side::Connecting;
    if (!sameCode(carried, proof(m_secret, peerSide, connectingNonce(), acceptingNonce())))
        return refuse(why, "it did not prove the station secret");
    m_outcome = m_secret.isEmpty() ? Outcome::LocalOnly : Outcome::Proven;
    return m_outcome;
}
