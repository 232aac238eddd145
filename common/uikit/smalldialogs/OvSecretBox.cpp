#include "smalldialogs/OvSecretBox.h"

#include "logging/OvLogging.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {
const QLatin1String kSealPrefix("ovs1:");
constexpr int kNonceSize = 16;
constexpr int kTagSize = 16;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(bytes.data()),
                                         reinterpret_cast<quint32 *>(bytes.data() + count));
    return bytes;
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QByteArray loadOrCreateKey(const QString &path)
{
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.readAll();
        if (key.size() == 32)
            return key;
        qCWarning(lcOrvane) << "Secret key file has the wrong size, not used:" << path;
        return QByteArray();
    }
    QDir().mkpath(QFileInfo(path).path());
    const QByteArray key = randomBytes(32);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcOrvane) << "Cannot create the secret key file" << path;
        return QByteArray();
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    file.write(key);
    if (!file.commit()) {
        qCWarning(lcOrvane) << "Cannot write the secret key file" << path;
        return QByteArray();
    }
    return key;
}
}

OvSecretBox::OvSecretBox(const QString &keyFile) : key(loadOrCreateKey(keyFile)) {}

OvSecretBox OvSecretBox::withKey(const QByteArray &key)
{
    OvSecretBox box;
    box.key = key;
    return box;
}

QByteArray OvSecretBox::keystream(const QByteArray &nonce, int length) const
{
    QByteArray stream;
    for (quint32 counter = 0; stream.size() < length; ++counter) {
        QByteArray block = nonce;
        block.append(reinterpret_cast<const char *>(&counter), sizeof counter);
        stream += QMessageAuthenticationCode::hash(block, key, QCryptographicHash::Sha256);
    }
    return stream.left(length);
}

QByteArray OvSecretBox::tag(const QByteArray &nonce, const QByteArray &cipher) const
{
    return QMessageAuthenticationCode::hash(QByteArrayLiteral("tag") + nonce + cipher, key, QCryptographicHash::Sha256)
        .left(kTagSize);
}

QString OvSecretBox::seal(const QString &secret) const
{
    if (!isReady() || secret.isEmpty())
        return QString();
    const QByteArray plain = secret.toUtf8();
    const QByteArray nonce = randomBytes(kNonceSize);
    const QByteArray stream = keystream(nonce, plain.size());
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    for (int i = 0; i < plain.size(); ++i)
        cipher[i] = char(plain[i] ^ stream[i]);
    return kSealPrefix + QString::fromLatin1((nonce + cipher + tag(nonce, cipher)).toBase64());
}

QString OvSecretBox::open(const QString &sealed, bool *ok) const
{
    if (ok)
        *ok = false;
    if (!isReady() || !sealed.startsWith(kSealPrefix))
        return QString();
    const QByteArray raw = QByteArray::fromBase64(sealed.mid(kSealPrefix.size()).toLatin1());
    if (raw.size() < kNonceSize + kTagSize)
        return QString();
    const QByteArray nonce = raw.left(kNonceSize);
    const QByteArray cipher = raw.mid(kNonceSize, raw.size() - kNonceSize - kTagSize);
    if (!constantTimeEqual(tag(nonce, cipher), raw.right(kTagSize)))
        return QString();
    const QByteArray stream = keystream(nonce, cipher.size());
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    for (int i = 0; i < cipher.size(); ++i)
        plain[i] = char(cipher[i] ^ stream[i]);
    if (ok)
        *ok = true;
    return QString::fromUtf8(plain);
}
