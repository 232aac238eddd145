#include "OvHostContext.h"

#include "interfaces/IOrvaneRenderTarget.h"

OvHostContext::OvHostContext(const QString &productName, const QString &exeName)
    : product(productName), exe(exeName)
{
}

QImage OvHostContext::programLogo() const
{
    return QImage(QStringLiteral(":/host/logo.png"));
}

QString OvHostContext::productName() const
{
    return product;
}

QImage OvHostContext::splashPicture() const
{
    return QImage(QStringLiteral(":/host/splash.png"));
}

QString OvHostContext::exeName() const
{
    return exe;
}

void OvHostContext::applyFrameSyncStamp(IOrvaneRenderTarget *target, bool on)
{
    if (target)
        target->SetSyncTimestamp(on);
}
