#pragma once
// Seals short secrets (passwords that must be handed on to a peer) for
// storage: ChaCha20-Poly1305 (OpenSSL) with a random nonce, under a random
// key of this machine kept in a file only the user can read. A sealed text
// starts with "ovs2:"; opening a text that was changed or sealed with another
// key fails. Texts of the earlier "ovs1:" form (an HMAC keystream and tag)
// still open; isCurrent tells the caller to seal them again.
#include <QByteArray>
#include <QString>

class OvSecretBox
{
public:
    // Uses (and creates on first use) the key file at `keyFile`.
    explicit OvSecretBox(const QString &keyFile);
    // A box with a given key (32 bytes), for tests and peers that share one.
    static OvSecretBox withKey(const QByteArray &key);

    bool isReady() const { return key.size() == keySize; }
    // Why the box has no key (empty when it is ready).
    QString error() const { return failure; }
    // The sealed text; empty when the box has no key or the secret is empty.
    QString seal(const QString &secret) const;
    // The secret, or nothing (ok false) when the text is not a valid seal.
    QString open(const QString &sealed, bool *ok = nullptr) const;
    // True for a text of the current form ("ovs2:").
    static bool isCurrent(const QString &sealed);

    static constexpr int keySize = 32;

private:
    OvSecretBox() = default;
    QString openLegacy(const QByteArray &raw, bool *ok) const;

    QByteArray key;
    QString failure;
};
