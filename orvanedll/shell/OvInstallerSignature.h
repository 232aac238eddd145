#pragma once
// The check an update installer must pass before it is started: a detached
// Ed25519 signature (64 bytes) over the whole file, made with the publisher's
// private key and verified with the publisher's public key from the settings
// ("UpdatePublisherKey": the 32-byte key in Base64, or a PEM public key).
// Whoever answers the update check can name any file, but cannot sign one.
#include <QByteArray>
#include <QString>

class OvInstallerSignature
{
public:
    static constexpr int signatureSize = 64;

    // True when `signature` is the publisher's signature of the file; else
    // false with the reason in `error`.
    static bool verify(const QString &path, const QByteArray &signature, const QString &publisherKey,
                       QString *error = nullptr);
};
