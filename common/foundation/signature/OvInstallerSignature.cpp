#include "signature/OvInstallerSignature.h"

#include <QFile>

#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

namespace {
using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using DigestPtr = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
using BioPtr = std::unique_ptr<BIO, decltype(&BIO_free)>;
constexpr int kRawKeySize = 32;

KeyPtr publisherKeyFrom(const QString &text)
{
    const QByteArray trimmed = text.trimmed().toLatin1();
    if (trimmed.contains("-----BEGIN")) {
        BioPtr bio(BIO_new_mem_buf(trimmed.constData(), trimmed.size()), &BIO_free);
        KeyPtr key(bio ? PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr) : nullptr, &EVP_PKEY_free);
        if (key && EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519)
            key.reset();
        return key;
    }
    const QByteArray raw = QByteArray::fromBase64(trimmed, QByteArray::AbortOnBase64DecodingErrors);
    if (raw.size() != kRawKeySize)
        return KeyPtr(nullptr, &EVP_PKEY_free);
    return KeyPtr(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                              reinterpret_cast<const unsigned char *>(raw.constData()), raw.size()),
                  &EVP_PKEY_free);
}

bool failWith(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}
}

bool OvInstallerSignature::verify(const QString &path, const QByteArray &signature, const QString &publisherKey,
                                  QString *error)
{
    if (publisherKey.trimmed().isEmpty())
        return failWith(error, QStringLiteral("no publisher key is set (\"UpdatePublisherKey\")"));
    const KeyPtr key = publisherKeyFrom(publisherKey);
    if (!key)
        return failWith(error, QStringLiteral("the publisher key is not an Ed25519 public key"));
    if (signature.size() != signatureSize)
        return failWith(error, QStringLiteral("the installer has no signature of %1 bytes").arg(signatureSize));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return failWith(error, QStringLiteral("the installer cannot be read: ") + path);
    // Ed25519 signs the whole message at once: the file is mapped, not copied.
    const uchar *data = file.map(0, file.size());
    if (!data)
        return failWith(error, QStringLiteral("the installer cannot be mapped: ") + path);
    DigestPtr context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    const bool valid = context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1
        && EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            size_t(signature.size()), data, size_t(file.size()))
            == 1;
    file.unmap(const_cast<uchar *>(data));
    return valid || failWith(error, QStringLiteral("the signature does not match the publisher key"));
}

QByteArray OvInstallerSignature::readFile(const QString &signaturePath, QString *error)
{
    QFile file(signaturePath);
    if (!file.open(QIODevice::ReadOnly)) {
        failWith(error, QStringLiteral("the installer has no signature file: ") + signaturePath);
        return QByteArray();
    }
    const QByteArray bytes = file.read(maxFileBytes + 1);
    if (bytes.size() > maxFileBytes) {
        failWith(error, QStringLiteral("the signature file is longer than %1 bytes").arg(maxFileBytes));
        return QByteArray();
    }
    if (bytes.size() == signatureSize)
        return bytes;
    const QByteArray decoded = QByteArray::fromBase64(bytes.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.size() == signatureSize)
        return decoded;
    failWith(error, QStringLiteral("the signature file holds no signature of %1 bytes").arg(signatureSize));
    return QByteArray();
}
