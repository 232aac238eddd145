#include "smalldialogs/OvConnectionPasswords.h"

#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvSecretBox.h"

#include <QVariantMap>
#include <atomic>

namespace {
std::atomic<OvConnectionPasswords *> installedPasswords{nullptr};
}

OvConnectionPasswords::~OvConnectionPasswords()
{
    OvConnectionPasswords *self = this;
    installedPasswords.compare_exchange_strong(self, nullptr);
}

OvConnectionPasswords *OvConnectionPasswords::instance()
{
    return installedPasswords.load();
}

void OvConnectionPasswords::setInstance(OvConnectionPasswords *store)
{
    installedPasswords.store(store);
}

OvSealedConnectionPasswords::OvSealedConnectionPasswords(OvConfiger &config, const QString &keyFile)
    : settings(config),
      box(new OvSecretBox(keyFile.isEmpty() ? config.getConfigPath() + QStringLiteral("/connection.key") : keyFile))
{
    settings.setSecret(QString::fromLatin1(settingKey()));
}

OvSealedConnectionPasswords::~OvSealedConnectionPasswords()
{
    delete box;
}

QString OvSealedConnectionPasswords::password(const QString &connectionKey) const
{
    const QVariantMap table = settings.value(QString::fromLatin1(settingKey())).toMap();
    const QString sealed = table.value(connectionKey).toString();
    if (sealed.isEmpty())
        return QString();
    bool ok = false;
    const QString plain = box->open(sealed, &ok);
    if (!ok)
        qCWarning(lcOrvane) << "Stored connection password cannot be opened for" << connectionKey;
    return plain;
}

bool OvSealedConnectionPasswords::setPassword(const QString &connectionKey, const QString &password)
{
    if (!box->isReady()) {
        qCWarning(lcOrvane).noquote() << "Connection password not stored for" << connectionKey << "-" << box->error();
        return false;
    }
    QVariantMap table = settings.value(QString::fromLatin1(settingKey())).toMap();
    for (auto it = table.begin(); it != table.end(); ++it) {
        const QString sealed = it.value().toString();
        if (OvSecretBox::isCurrent(sealed))
            continue;
        bool ok = false;
        const QString plain = box->open(sealed, &ok);
        if (ok)
            it.value() = box->seal(plain);
    }
    if (password.isEmpty()) {
        table.remove(connectionKey);
    } else {
        const QString sealed = box->seal(password);
        if (sealed.isEmpty()) {
            qCWarning(lcOrvane) << "Connection password not stored for" << connectionKey << "- sealing failed";
            return false;
        }
        table.insert(connectionKey, sealed);
    }
    settings.setConfigValue(QString::fromLatin1(settingKey()), table);
    return true;
}
