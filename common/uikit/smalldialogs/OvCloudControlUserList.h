#pragma once
// The remote-control users, kept as one settings value "CloudControlUserData":
// a Qt data stream (big-endian) of a signed 32-bit count followed by each
// user's name and password (Qt strings) and rights (signed 32-bit). The
// settings pages write this list and the remote-control sign-in reads it;
// both go through this class, so the list has one reader and one writer.
//
// Passwords are stored as salted PBKDF2 hashes (OvCloudUserPasswords). A
// value that is not a hash was written in the clear by an older version: it
// still verifies, and every write replaces it by its hash. An empty stored
// password never verifies, and a user with rights needs a password.
#include "smalldialogs/st_CloudUserStru.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

class OvConfiger;

class OvCloudControlUserList
{
    Q_DECLARE_TR_FUNCTIONS(OvCloudControlUserList)

public:
    using Users = QList<st_CloudUserStru>;
    static const QLatin1String settingKey;
    // The form of an earlier version (a list of name, roles and hash maps),
    // read once, converted and removed.
    static const QLatin1String earlierKey;

    // The list in its stored form; passwords not yet hashed are hashed.
    static QByteArray toBytes(Users users);
    // The list the bytes hold; empty when they are empty, short or damaged.
    static Users fromBytes(const QByteArray &bytes);

    // The stored list (converting the earlier form first, once).
    static Users load(OvConfiger &settings);
    static void save(OvConfiger &settings, const Users &users);
    // Moves users of the earlier form into the list; false when there were
    // none to move.
    static bool convertEarlierForm(OvConfiger &settings);

    static bool isHashed(const QString &password);
    // The stored form of a password: its hash; empty stays empty.
    static QString protect(const QString &password);
    // Whether `typed` is the user's password (constant time for either
    // stored form).
    static bool verify(const st_CloudUserStru &user, const QString &typed);
    // The user called exactly `name` (case-sensitive), or null.
    static const st_CloudUserStru *find(const Users &users, const QString &name);

    // The rights texts of the set bits in table order, joined by "、".
    static QString rightsText(int supportMode);
};
