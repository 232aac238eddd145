#pragma once
// The check an update installer must pass before it is started: a detached
// Ed25519 signature (64 bytes) over the whole file, made with the publisher's
// private key and verified with the publisher's public key from the settings
// ("UpdatePublisherKey": the 32-byte key in Base64, or a PEM public key).
// Whoever answers the update check can name any file, but cannot sign one.
// An installer sent between machines carries its signature as a file of its
// own beside it, named after it with ".sig".
#include <QByteArray>
#include <QString>

class OvInstallerSignature
{
public:
    static constexpr int signatureSize = 64;
    static constexpr const char *fileSuffix = ".sig";
    // A signature file is the 64 bytes, or their Base64 text; anything
    // longer is no signature.
    static constexpr int maxFileBytes = 1024;

    // True when `signature` is the publisher's signature of the file; else
    // false with the reason in `error`.
    static bool verify(const QString &path, const QByteArray &signature, const QString &publisherKey,
                       QString *error = nullptr);
    // The signature a signature file holds; empty (and the reason) when
    // the file is missing, too long or holds no signature of 64 bytes.
    static QByteArray readFile(const QString &signaturePath, QString *error = nullptr);
};
