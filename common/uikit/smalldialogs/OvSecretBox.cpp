#include "smalldialogs/OvSecretBox.h"

#include "logging/OvLogging.h"
#include "safefile/OvSafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <memory>

namespace {
const QLatin1String kSealPrefix("ovs2:");
const QLatin1String kLegacyPrefix("ovs1:");
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
constexpr int kLegacyNonceSize = 16;
constexpr int kLegacyTagSize = 16;
// Bound to every sealed text, so a text of another kind never opens.
const QByteArray kAssociatedData = QByteArrayLiteral("Orvane sealed secret v2");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + count));
    return bytes;
}

const unsigned char *bytesOf(const QByteArray &bytes)
{
    return reinterpret_cast<const unsigned char *>(bytes.constData());
}

unsigned char *bytesOf(QByteArray &bytes)
{
    return reinterpret_cast<unsigned char *>(bytes.data());
}

// Encrypts (encrypt true) or decrypts `in` with ChaCha20-Poly1305; the tag is
// written to or checked against `tag`. False on any failure.
bool chacha20Poly1305(bool encrypt, const QByteArray &key, const QByteArray &nonce, const QByteArray &in,
                      QByteArray *out, QByteArray *tag)
{
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        return false;
    int length = 0;
    const int mode = encrypt ? 1 : 0;
    if (EVP_CipherInit_ex(context.get(), EVP_chacha20_poly1305(), nullptr, nullptr, nullptr, mode) != 1
        || EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_IVLEN, kNonceSize, nullptr) != 1
        || EVP_CipherInit_ex(context.get(), nullptr, nullptr, bytesOf(key), bytesOf(nonce), mode) != 1
        || EVP_CipherUpdate(context.get(), nullptr, &length, bytesOf(kAssociatedData), kAssociatedData.size()) != 1)
        return false;
    if (!encrypt && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, kTagSize, tag->data()) != 1)
        return false;
    out->resize(in.size());
    if (!in.isEmpty() && EVP_CipherUpdate(context.get(), bytesOf(*out), &length, bytesOf(in), in.size()) != 1)
        return false;
    int tail = 0;
    if (EVP_CipherFinal_ex(context.get(), bytesOf(*out) + out->size(), &tail) != 1)
        return false;
    if (encrypt) {
        tag->resize(kTagSize);
        if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, kTagSize, tag->data()) != 1)
            return false;
    }
    return true;
}

QByteArray loadOrCreateKey(const QString &path, QString *failure)
{
    QFile existing(path);
    if (existing.exists()) {
        if (!existing.open(QIODevice::ReadOnly)) {
            *failure = QStringLiteral("the secret key file cannot be read: ") + path;
            return QByteArray();
        }
        const QByteArray key = existing.read(OvSecretBox::keySize + 1);
        if (key.size() == OvSecretBox::keySize)
            return key;
        *failure = QStringLiteral("the secret key file has %1 bytes, not %2: %3")
                       .arg(key.size() > OvSecretBox::keySize ? QStringLiteral("more than %1").arg(OvSecretBox::keySize)
                                                               : QString::number(key.size()))
                       .arg(OvSecretBox::keySize)
                       .arg(path);
        return QByteArray();
    }
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray key = randomBytes(OvSecretBox::keySize);
    OvSafeFile file(path);
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!file.open() || file.device()->write(key) != key.size() || !file.commit()) {
        *failure = QStringLiteral("the secret key file cannot be written: ")
                   + (file.errorString().isEmpty() ? path : file.errorString());
        file.cancel();
        return QByteArray();
    }
    return key;
}
}

OvSecretBox::OvSecretBox(const QString &keyFile)
{
    key = loadOrCreateKey(keyFile, &failure);
    if (!failure.isEmpty())
        qCWarning(lcOrvane).noquote() << "Sealed secrets unavailable:" << failure;
}

OvSecretBox OvSecretBox::withKey(const QByteArray &key)
{
    OvSecretBox box;
    box.key = key;
    if (!box.isReady())
        box.failure = QStringLiteral("the key has %1 bytes, not %2").arg(key.size()).arg(keySize);
    return box;
}

bool OvSecretBox::isCurrent(const QString &sealed)
{
    return sealed.startsWith(kSealPrefix);
}

QString OvSecretBox::seal(const QString &secret) const
{
    if (!isReady() || secret.isEmpty())
        return QString();
    const QByteArray nonce = randomBytes(kNonceSize);
    QByteArray cipher;
    QByteArray tag;
    if (!chacha20Poly1305(true, key, nonce, secret.toUtf8(), &cipher, &tag)) {
        qCWarning(lcOrvane) << "Sealing a secret failed in the cipher library";
        return QString();
    }
    return kSealPrefix + QString::fromLatin1((nonce + cipher + tag).toBase64());
}

QString OvSecretBox::open(const QString &sealed, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!isReady())
        return QString();
    if (sealed.startsWith(kLegacyPrefix))
        return openLegacy(QByteArray::fromBase64(sealed.mid(kLegacyPrefix.size()).toLatin1()), ok);
    if (!sealed.startsWith(kSealPrefix))
        return QString();
    const QByteArray raw = QByteArray::fromBase64(sealed.mid(kSealPrefix.size()).toLatin1());
    if (raw.size() < kNonceSize + kTagSize)
        return QString();
    QByteArray tag = raw.right(kTagSize);
    QByteArray plain;
    if (!chacha20Poly1305(false, key, raw.left(kNonceSize), raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize),
                          &plain, &tag))
        return QString();
    if (ok)
        *ok = true;
    return QString::fromUtf8(plain);
}

// The earlier form: HMAC-SHA-256 in counter mode as the keystream, and an
// HMAC tag over nonce and ciphertext. Only opened, never written.
QString OvSecretBox::openLegacy(const QByteArray &raw, bool *ok) const
{
    if (raw.size() < kLegacyNonceSize + kLegacyTagSize)
        return QString();
    const QByteArray nonce = raw.left(kLegacyNonceSize);
    const QByteArray cipher = raw.mid(kLegacyNonceSize, raw.size() - kLegacyNonceSize - kLegacyTagSize);
    const QByteArray tag = QMessageAuthenticationCode::hash(QByteArrayLiteral("tag") + nonce + cipher, key,
                                                            QCryptographicHash::Sha256)
                               .left(kLegacyTagSize);
    if (CRYPTO_memcmp(tag.constData(), raw.constData() + raw.size() - kLegacyTagSize, kLegacyTagSize) != 0)
        return QString();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    QByteArray stream;
    for (quint32 counter = 0; stream.size() < cipher.size(); ++counter) {
        QByteArray block = nonce;
        block.append(reinterpret_cast<const char *>(&counter), sizeof counter);
        stream += QMessageAuthenticationCode::hash(block, key, QCryptographicHash::Sha256);
    }
    for (int i = 0; i < cipher.size(); ++i)
        plain[i] = char(cipher[i] ^ stream[i]);
    if (ok)
        *ok = true;
    return QString::fromUtf8(plain);
}
