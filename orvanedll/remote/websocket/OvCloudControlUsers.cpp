#include "remote/websocket/OvCloudControlUsers.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvCloudUserPasswords.h"

#include <QCryptographicHash>
#include <QDataStream>

namespace {
// A count beyond this is a damaged list, not a users page's.
constexpr quint32 kMostUsers = 100000;

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (int i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}
} // namespace

QList<st_CloudUserStru> OvCloudControlUsers::read(const OvConfiger &settings)
{
    return decode(settings.getConfigByteArray(QLatin1String(settingKey)));
}

QList<st_CloudUserStru> OvCloudControlUsers::decode(const QByteArray &bytes)
{
    QList<st_CloudUserStru> users;
    if (bytes.isEmpty())
        return users;
    QDataStream in(bytes);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || count > kMostUsers)
        return {};
    for (quint32 i = 0; i < count; ++i) {
        st_CloudUserStru user;
        in >> user.userName >> user.passwordHash >> user.roles;
        if (in.status() != QDataStream::Ok)
            return {};
        users.append(user);
    }
    return users;
}

QByteArray OvCloudControlUsers::encode(const QList<st_CloudUserStru> &users)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << quint32(users.size());
    for (const st_CloudUserStru &user : users)
        out << user.userName << user.passwordHash << user.roles;
    return bytes;
}

const st_CloudUserStru *OvCloudControlUsers::find(const QList<st_CloudUserStru> &users, const QString &name)
{
    for (const st_CloudUserStru &user : users)
        if (user.userName == name)
            return &user;
    return nullptr;
}

bool OvCloudControlUsers::passwordMatches(const QString &given, const QString &entry)
{
    // An account without a password would let anyone in.
    if (entry.isEmpty())
        return false;
    if (entry.startsWith(QLatin1String("pbkdf2-")))
        return OvCloudUserPasswords::verifyPassword(given, entry);
    const auto digest = [](const QString &text) {
        return QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    };
    return sameBytes(digest(given), digest(entry));
}
