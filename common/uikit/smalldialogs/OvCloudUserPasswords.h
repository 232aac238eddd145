#pragma once
// Passwords of the cloud control users are only ever checked by this program,
// so only a salted, slow hash is kept: PBKDF2-HMAC-SHA-256, stored as
// "pbkdf2-sha256$<iterations>$<salt>$<hash>" (salt and hash in Base64). The
// user list itself is OvCloudControlUserList.
#include <QByteArray>
#include <QString>

namespace OvCloudUserPasswords {

// New hashes use `defaultIterations`; stored hashes keep the count they were
// made with, so older ones (fewer iterations) still verify.
constexpr int defaultIterations = 600000;
QString hashPassword(const QString &password, int iterations = defaultIterations);
bool verifyPassword(const QString &password, const QString &stored);

// A stored hash in its parts: "pbkdf2-sha256$<iterations>$<salt>" (what a
// peer needs to derive the same key) and the derived key's bytes; both
// empty for a text that is no such hash.
QString saltRecipe(const QString &stored);
QByteArray storedKey(const QString &stored);
// The key a password derives under a salt recipe; empty for a bad recipe.
QByteArray derivedKey(const QString &password, const QString &saltRecipe);

// A stored hash taken apart, for a proof keyed by the hash itself: whoever
// knows the password derives the same key from the salt and the count.
struct Parts
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};
bool split(const QString &stored, Parts *parts);
// The hash of the password under that salt and count; empty on failure.
QByteArray derive(const QString &password, const QByteArray &salt, int iterations);

}
