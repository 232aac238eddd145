#include "smalldialogs/OvCloudUserPasswords.h"

#include "ovconfig/OvConfiger.h"

#include <QRandomGenerator>
#include <QVariantList>
#include <QVariantMap>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace OvCloudUserPasswords {

namespace {
const QLatin1String kScheme("pbkdf2-sha256");
const QLatin1String kUsersKey("CloudUsers");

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

bool verifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10000000)
        return false;
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    const QByteArray actual = derive(password, QByteArray::fromBase64(parts[2].toLatin1()), iterations);
    if (expected.size() != actual.size() || expected.isEmpty())
        return false;
    return CRYPTO_memcmp(actual.constData(), expected.constData(), size_t(actual.size())) == 0;
}

void saveUsers(OvConfiger &settings, QList<st_CloudUserStru> users)
{
    QHash<QString, QString> previous;
    for (const st_CloudUserStru &user : loadUsers(settings))
        previous.insert(user.userName, user.passwordHash);
    QVariantList list;
    for (st_CloudUserStru &user : users) {
        if (!user.password.isEmpty())
            user.passwordHash = hashPassword(user.password);
        else if (user.passwordHash.isEmpty())
            user.passwordHash = previous.value(user.userName);
        user.password.clear();
        list.append(QVariantMap{{QStringLiteral("name"), user.userName},
                                {QStringLiteral("roles"), user.roles},
                                {QStringLiteral("hash"), user.passwordHash}});
    }
    settings.setSecret(kUsersKey);
    settings.setConfigValue(kUsersKey, list);
}

QList<st_CloudUserStru> loadUsers(const OvConfiger &settings)
{
    QList<st_CloudUserStru> users;
    for (const QVariant &entry : settings.value(kUsersKey).toList()) {
        const QVariantMap map = entry.toMap();
        st_CloudUserStru user;
        user.userName = map.value(QStringLiteral("name")).toString();
        user.roles = map.value(QStringLiteral("roles")).toInt();
        user.passwordHash = map.value(QStringLiteral("hash")).toString();
        users.append(user);
    }
    return users;
}

}
