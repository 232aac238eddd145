#pragma once
// The challenge and response a channel opens with, before any other
// record: each side sends a random nonce (a hello), then proves it knows
// the station secret with HMAC-SHA-256 over both nonces and its own side
// (the side that connected, or the side that accepted), so a proof taken
// from one connection fits no other and is never the one its sender
// expects back. Without a secret only a peer on this machine is taken, and
// it is not proven.
//
// Records: hello (kind 10: the nonce bytes), proof (kind 11: the code).
#include <QByteArray>
#include <QString>

class OvLinkHandshake
{
public:
    enum class Side { Connecting, Accepting };
    enum class Outcome { Pending, Proven, LocalOnly, Refused };
    enum Kind : qint32 { HelloKind = 10, ProofKind = 11 };
    static constexpr int nonceBytes = 32;

    OvLinkHandshake(Side side, const QByteArray &secret, bool peerIsLocal);

    // The record to send first.
    QByteArray hello() const;
    // Takes one record of the peer's. `answer` gets the record to send back
    // (empty when none); `why` says why a peer was refused.
    Outcome take(const QByteArray &record, QByteArray *answer, QString *why);
    Outcome outcome() const { return m_outcome; }

    // The proof the given side sends, over the connecting and the accepting
    // side's nonces.
    static QByteArray proof(const QByteArray &secret, Side from, const QByteArray &connectingNonce,
                            const QByteArray &acceptingNonce);

private:
    Outcome refuse(QString *why, const char *reason);
    QByteArray connectingNonce() const;
    QByteArray acceptingNonce() const;

    Side m_side;
    QByteArray m_secret;
    bool m_peerIsLocal;
    QByteArray m_ownNonce;
    QByteArray m_peerNonce;
    Outcome m_outcome = Outcome::Pending;
};
