#pragma once
// The remote-control accounts as the users page keeps them in the setting
// "CloudControlUserData": one data stream of a 32-bit count, then per user
// its name, its password entry and its permission bits (the login modes it
// may use). A damaged or short list reads as no users at all.
#include "smalldialogs/st_CloudUserStru.h"

#include <QByteArray>
#include <QList>

class OvConfiger;

class OvCloudControlUsers
{
public:
    static constexpr const char *settingKey = "CloudControlUserData";

    // The users in stored order; each one's password entry is in
    // `passwordHash`.
    static QList<st_CloudUserStru> read(const OvConfiger &settings);
    static QList<st_CloudUserStru> decode(const QByteArray &bytes);
    static QByteArray encode(const QList<st_CloudUserStru> &users);
    // The first user of that name (names are case-sensitive), or null.
    static const st_CloudUserStru *find(const QList<st_CloudUserStru> &users, const QString &name);
    // Whether the given password matches a stored entry: a salted hash,
    // or an entry still in clear from before hashing, compared by digest.
    // Both take the same time whatever the first wrong character. An empty
    // entry matches nothing.
    static bool passwordMatches(const QString &given, const QString &entry);
};
