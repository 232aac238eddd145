#pragma once
// Seals short secrets (passwords that must be handed on to a peer) for
// storage: HMAC-SHA-256 as a keystream in counter mode with a random nonce,
// then an HMAC tag over nonce and ciphertext, under a random key of this
// machine kept in a file only the user can read. The sealed text starts with
// "ovs1:"; opening a text that was changed or sealed with another key fails.
#include <QByteArray>
#include <QString>

class OvSecretBox
{
public:
    // Uses (and creates on first use) the key file at `keyFile`.
    explicit OvSecretBox(const QString &keyFile);
    // A box with a given key (32 bytes), for tests and peers that share one.
    static OvSecretBox withKey(const QByteArray &key);

    bool isReady() const { return key.size() == 32; }
    QString seal(const QString &secret) const;
    // The secret, or nothing (ok false) when the text is not a valid seal.
    QString open(const QString &sealed, bool *ok = nullptr) const;

private:
    OvSecretBox() = default;
    QByteArray keystream(const QByteArray &nonce, int length) const;
    QByteArray tag(const QByteArray &nonce, const QByteArray &cipher) const;

    QByteArray key;
};
