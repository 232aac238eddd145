#include "app/OvPeerCommandProof.h"

#include "smalldialogs/OvCloudUserPasswords.h"
#include "smalldialogs/OvLockPassword.h"

#include "ovconfig/OvConfiger.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>

namespace {

const QString nonceKey = QStringLiteral("proofNonce");
const QString timeKey = QStringLiteral("proofTime");
const QString macKey = QStringLiteral("proofMac");

QByteArray digestOf(const OvDataPack &pack)
{
    OvDataPack bare = pack.clone();
    for (const QString &key : {nonceKey, timeKey, macKey})
        bare.removeValue(key);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    OvDataPack::writeStream(stream, bare);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

bool OvPeerCommandProof::isGuarded(int type)
{
    switch (type) {
    case 1508:
    case 1510:
    case 1511:
    case 1512:
    case 1515:
    case 1516:
    case 1517:
        return true;
    default:
        return false;
    }
}

OvDataPack OvPeerCommandProof::publishedPassword(OvConfiger &settings)
{
    OvDataPack pack;
    OvCloudUserPasswords::Parts parts;
    const bool set = OvCloudUserPasswords::split(OvLockPassword::storedHash(settings), &parts);
    pack.setValue(QStringLiteral("hasPassword"), set);
    if (set) {
        pack.setValue(QStringLiteral("salt"), parts.salt);
        pack.setValue(QStringLiteral("iterations"), parts.iterations);
    }
    return pack;
}

QByteArray OvPeerCommandProof::localKey(OvConfiger &settings)
{
    OvCloudUserPasswords::Parts parts;
    if (!OvCloudUserPasswords::split(OvLockPassword::storedHash(settings), &parts))
        return QByteArray();
    return parts.hash;
}

QByteArray OvPeerCommandProof::keyFor(const QString &password, const OvDataPack &published)
{
    if (password.isEmpty() || !published.value(QStringLiteral("hasPassword")).toBool())
        return QByteArray();
    const int iterations = published.value(QStringLiteral("iterations")).toInt();
    if (iterations < 1 || iterations > 10000000)
        return QByteArray();
    return OvCloudUserPasswords::derive(password, published.value(QStringLiteral("salt")).toByteArray(), iterations);
}

QByteArray OvPeerCommandProof::mac(const QByteArray &key, const QByteArray &nonce, qint64 timeMs, int type,
                                   const QString &target, const OvDataPack &pack)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << nonce << timeMs << qint32(type) << target.toUtf8() << digestOf(pack);
    return QMessageAuthenticationCode::hash(message, key, QCryptographicHash::Sha256);
}

void OvPeerCommandProof::sign(OvDataPack &pack, int type, const QString &target, const QByteArray &key,
                              qint64 nowMs)
{
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(nonce.data()),
                                         reinterpret_cast<quint32 *>(nonce.data() + nonce.size()));
    const QByteArray signature = mac(key, nonce, nowMs, type, target, pack);
    pack.setValue(nonceKey, nonce);
    pack.setValue(timeKey, nowMs);
    pack.setValue(macKey, signature);
}

void OvPeerCommandProof::forgetOld(qint64 nowMs)
{
    for (auto it = seen.begin(); it != seen.end();)
        it = nowMs - it.value() > 2 * windowMs ? seen.erase(it) : std::next(it);
}

bool OvPeerCommandProof::verify(const OvDataPack &pack, int type, const QString &target, const QByteArray &key,
                                qint64 nowMs, QString *why)
{
    auto refuse = [why](const char *reason) {
        *why = QString::fromLatin1(reason);
        return false;
    };
    if (key.isEmpty())
        return refuse("this machine has no access password, so it takes no such command");
    const QByteArray nonce = pack.value(nonceKey).toByteArray();
    const QByteArray given = pack.value(macKey).toByteArray();
    const qint64 timeMs = pack.value(timeKey).toLongLong();
    if (nonce.size() != 16 || given.size() != 32)
        return refuse("the command carries no proof of the access password");
    if (qAbs(nowMs - timeMs) > windowMs)
        return refuse("the proof is outside the time window");
    const QByteArray expected = mac(key, nonce, timeMs, type, target, pack);
    if (CRYPTO_memcmp(expected.constData(), given.constData(), size_t(expected.size())) != 0)
        return refuse("the proof does not match the access password");
    forgetOld(nowMs);
    if (seen.contains(nonce))
        return refuse("the proof was used before");
    seen.insert(nonce, nowMs);
    return true;
}
