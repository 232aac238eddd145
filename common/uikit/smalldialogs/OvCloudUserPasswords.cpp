#include "smalldialogs/OvCloudUserPasswords.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace OvCloudUserPasswords {

namespace {
const QLatin1String kScheme("pbkdf2-sha256");
}

// PBKDF2-HMAC-SHA-256 (OpenSSL's: several times faster than a loop of Qt
// HMACs, which matters at 600,000 iterations); empty on failure.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray key(32, Qt::Uninitialized);
    if (PKCS5_PBKDF2_HMAC(secret.constData(), secret.size(), reinterpret_cast<const unsigned char *>(salt.constData()),
                          salt.size(), iterations, EVP_sha256(), key.size(),
                          reinterpret_cast<unsigned char *>(key.data()))
        != 1)
        return QByteArray();
    return key;
}

QString hashPassword(const QString &password, int iterations)
{
    QByteArray salt(16, Qt::Uninitialized);
    QRandomGenerator::system()->generate(reinterpret_cast<quint32 *>(salt.data()),
                                         reinterpret_cast<quint32 *>(salt.data() + salt.size()));
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(iterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(derive(password, salt, iterations).toBase64()));
}

namespace {
// A stored hash, or a salt recipe (the same text without its hash), in its
// parts; false for another text.
bool splitAny(const QString &text, Parts *parts)
{
    const QStringList fields = text.split(QLatin1Char('$'));
    if (fields.size() < 3 || fields.size() > 4 || fields[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    parts->iterations = iterations;
    parts->salt = QByteArray::fromBase64(fields[2].toLatin1());
    parts->hash = fields.size() == 4 ? QByteArray::fromBase64(fields[3].toLatin1()) : QByteArray();
    return !parts->salt.isEmpty();
}
} // namespace

bool split(const QString &stored, Parts *parts)
{
    return stored.count(QLatin1Char('$')) == 3 && splitAny(stored, parts);
}

QString saltRecipe(const QString &stored)
{
    Parts parts;
    if (!split(stored, &parts) || parts.hash.isEmpty())
        return QString();
    return stored.left(stored.lastIndexOf(QLatin1Char('$')));
}

QByteArray storedKey(const QString &stored)
{
    Parts parts;
    return split(stored, &parts) ? parts.hash : QByteArray();
}

QByteArray derivedKey(const QString &password, const QString &recipe)
{
    Parts parts;
    if (!splitAny(recipe, &parts) || !parts.hash.isEmpty())
        return QByteArray();
    return derive(password, parts.salt, parts.iterations);
}

bool verifyPassword(const QString &password, const QString &stored)
{
    Parts parts;
    if (!split(stored, &parts))
        return false;
    const QByteArray &expected = parts.hash;
    const QByteArray actual = derive(password, parts.salt, parts.iterations);
    if (expected.size() != actual.size() || expected.isEmpty())
        return false;
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

}
