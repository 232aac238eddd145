#include "smalldialogs/OvLockPassword.h"

#include "smalldialogs/OvCloudUserPasswords.h"

#include "ovconfig/OvConfiger.h"

namespace OvLockPassword {

const QLatin1String settingKey("OrvanePassword");

namespace {
const QLatin1String hashPrefix("pbkdf2-sha256$");
}

QString storedHash(OvConfiger &settings)
{
    settings.setSecret(settingKey);
    const QString stored = settings.stringValue(settingKey);
    if (stored.isEmpty() || stored.startsWith(hashPrefix))
        return stored;
    // An older version kept the password itself: keep only its hash.
    const QString hash = OvCloudUserPasswords::hashPassword(stored);
    settings.setConfigValue(settingKey, hash);
    return hash;
}

bool isSet(OvConfiger &settings)
{
    return !storedHash(settings).isEmpty();
}

bool verify(OvConfiger &settings, const QString &typed)
{
    const QString hash = storedHash(settings);
    return !hash.isEmpty() && OvCloudUserPasswords::verifyPassword(typed, hash);
}

void set(OvConfiger &settings, const QString &password)
{
    settings.setSecret(settingKey);
    settings.setConfigValue(settingKey, password.isEmpty() ? QString() : OvCloudUserPasswords::hashPassword(password));
}

} // namespace OvLockPassword
