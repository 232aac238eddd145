#pragma once
// Passwords of the cloud control users are only ever checked by this program,
// so only a salted, slow hash is kept: PBKDF2-HMAC-SHA-256, stored as
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64).
#include "smalldialogs/st_CloudUserStru.h"

#include <QList>
#include <QString>

class OvConfiger;

namespace OvCloudUserPasswords {

// New hashes use `defaultIterations`; stored hashes keep the count they were
// made with, so older ones (fewer iterations) still verify.
constexpr int defaultIterations = 600000;
QString hashPassword(const QString &password, int iterations = defaultIterations);
bool verifyPassword(const QString &password, const QString &stored);

// Saves the user list under the setting "CloudUsers" (names, roles and
// hashes; a user whose typed password is empty keeps its previous hash).
void saveUsers(OvConfiger &settings, QList<st_CloudUserStru> users);
// The stored users, with empty `password` fields.
QList<st_CloudUserStru> loadUsers(const OvConfiger &settings);

}
