#pragma once
// The password that unlocks editing ("OrvanePassword"). The program only
// checks it, so only a salted PBKDF2 hash is kept, in the form the cloud user
// passwords use; a value stored in the clear by an older version is replaced
// by its hash the first time it is read. Checks compare in constant time.
#include <QString>

class OvConfiger;

namespace OvLockPassword {

extern const QLatin1String settingKey;

// Whether a password is set.
bool isSet(OvConfiger &settings);
// Whether the typed text is the password; false when none is set.
bool verify(OvConfiger &settings, const QString &typed);
// Stores the hash of a new password; an empty one removes the password.
void set(OvConfiger &settings, const QString &password);
// The stored hash, after converting a clear value; empty when none is set.
QString storedHash(OvConfiger &settings);

} // namespace OvLockPassword
