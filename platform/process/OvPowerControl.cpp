#include "process/OvPowerControl.h"

#include "process/OvLogindPower.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

QMutex& powerLock()
{
    static QMutex lock;
    return lock;
}

OvPowerControl*& powerReplacement()
{
    static OvPowerControl* replacement = nullptr;
    return replacement;
}

} // namespace

QString OvPowerControl::permissionText(Permission permission)
{
    switch (permission) {
    case Permission::Allowed: return QStringLiteral("allowed");
    case Permission::NeedsConsent: return QStringLiteral("needs a user's authentication");
    case Permission::Denied: return QStringLiteral("not permitted");
    case Permission::NotAvailable: return QStringLiteral("no power service available");
    }
    return QString();
}

OvPowerControl* OvPowerControl::system()
{
    QMutexLocker guard(&powerLock());
    if (powerReplacement())
        return powerReplacement();
    static OvLogindPower logind;
    return &logind;
}

void OvPowerControl::setSystem(OvPowerControl* replacement)
{
    QMutexLocker guard(&powerLock());
    powerReplacement() = replacement;
}
