#include "process/OvPowerControl.h"

#include "process/OvLogindPower.h"

#include <mutex>

namespace {

std::mutex& powerLock()
{
    static std::mutex lock;
    return lock;
}

OvPowerControl*& powerReplacement()
{
    static OvPowerControl* replacement = nullptr;
    return replacement;
}

} // namespace

std::unique_ptr<OvKeepAwake> OvPowerControl::keepDisplayAwake(const QString&, const QString&, QString* error)
{
    if (error)
        *error = QStringLiteral("this power layer cannot keep the displays awake");
    return nullptr;
}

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
    std::lock_guard<std::mutex> guard(powerLock());
    if (powerReplacement())
        return powerReplacement();
    static OvLogindPower logind;
    return &logind;
}

void OvPowerControl::setSystem(OvPowerControl* replacement)
{
    std::lock_guard<std::mutex> guard(powerLock());
    powerReplacement() = replacement;
}
