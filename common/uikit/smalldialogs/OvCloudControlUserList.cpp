#include "smalldialogs/OvCloudControlUserList.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "ovconfig/OvConfiger.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QVariantList>
#include <QVariantMap>

#include <openssl/crypto.h>

const QLatin1String OvCloudControlUserList::settingKey("CloudControlUserData");
const QLatin1String OvCloudControlUserList::earlierKey("CloudUsers");

namespace {
const QLatin1String hashScheme("pbkdf2-sha256$");
// A count, then per user two string lengths and the rights.
constexpr int countBytes = 4;
constexpr int smallestUserBytes = 12;
}

QByteArray OvCloudControlUserList::toBytes(Users users)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << qint32(users.size());
    for (st_CloudUserStru &user : users)
        out << user.userName << protect(user.password) << user.supportMode;
    return bytes;
}

OvCloudControlUserList::Users OvCloudControlUserList::fromBytes(const QByteArray &bytes)
{
    QDataStream in(bytes);
    qint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count < 0 || count > (bytes.size() - countBytes) / smallestUserBytes)
        return {};
    Users users;
    users.reserve(count);
    for (qint32 i = 0; i < count; ++i) {
        st_CloudUserStru user;
        in >> user.userName >> user.password >> user.supportMode;
        if (in.status() != QDataStream::Ok)
            return {};
        users.append(user);
    }
    return users;
}

bool OvCloudControlUserList::convertEarlierForm(OvConfiger &settings)
{
    settings.setSecret(earlierKey);
    if (!settings.isStored(earlierKey))
        return false;
    Users users = fromBytes(settings.getConfigByteArray(settingKey));
    for (const QVariant &entry : settings.value(earlierKey).toList()) {
        const QVariantMap map = entry.toMap();
        const QString name = map.value(QStringLiteral("name")).toString();
        if (name.isEmpty() || find(users, name))
            continue;
        users.append({name, map.value(QStringLiteral("hash")).toString(), map.value(QStringLiteral("roles")).toInt()});
    }
    save(settings, users);
    settings.removeConfigValue(earlierKey);
    return true;
}

OvCloudControlUserList::Users OvCloudControlUserList::load(OvConfiger &settings)
{
    convertEarlierForm(settings);
    return fromBytes(settings.getConfigByteArray(settingKey));
}

void OvCloudControlUserList::save(OvConfiger &settings, const Users &users)
{
    settings.setSecret(settingKey);
    settings.setConfigValue(settingKey, toBytes(users));
}

bool OvCloudControlUserList::isHashed(const QString &password)
{
    return password.startsWith(hashScheme);
}

QString OvCloudControlUserList::protect(const QString &password)
{
    return password.isEmpty() || isHashed(password) ? password : OvCloudUserPasswords::hashPassword(password);
}

bool OvCloudControlUserList::verify(const st_CloudUserStru &user, const QString &typed)
{
    if (user.password.isEmpty())
        return false;
    if (isHashed(user.password))
        return OvCloudUserPasswords::verifyPassword(typed, user.password);
    // Comparing digests keeps the time independent of where the texts differ
    // and of their lengths.
    const QByteArray stored = QCryptographicHash::hash(user.password.toUtf8(), QCryptographicHash::Sha256);
    const QByteArray given = QCryptographicHash::hash(typed.toUtf8(), QCryptographicHash::Sha256);
    return CRYPTO_memcmp(stored.constData(), given.constData(), size_t(stored.size())) == 0;
}

const st_CloudUserStru *OvCloudControlUserList::find(const Users &users, const QString &name)
{
    for (const st_CloudUserStru &user : users)
        if (user.userName == name)
            return &user;
    return nullptr;
}

QString OvCloudControlUserList::rightsText(int supportMode)
{
    QStringList texts;
    if (supportMode & 0x1)
        texts << tr("云控-管理员");
    if (supportMode & 0x2)
        texts << tr("云控-云中控");
    if (supportMode & 0x4)
        texts << tr("云控-讲解员");
    return texts.join(tr("、"));
}
