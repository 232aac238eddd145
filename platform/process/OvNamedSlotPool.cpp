#include "OvNamedSlotPool.h"

#include "OvProcessLauncher.h"
#include "OvProcessLogging.h"

QString OvNamedSlotPool::take()
{
    QString slot;
    if (!free.isEmpty())
        slot = free.takeFirst();
    else {
        slot = prefix + QString::number(made.size() + 1);
        made.append(slot);
    }
    taken.append(slot);
    return slot;
}

void OvNamedSlotPool::giveBack(const QString &slot)
{
    if (!taken.removeOne(slot))
        return;
    free.append(slot);
}

bool OvNamedSlotPool::startDetachedIn(const QString &slot, const QString &program, const QStringList &arguments)
{
    OvLaunchOptions options;
    options.environment.insert(QString::fromLatin1(environmentName), slot);
    QString error;
    if (OvProcessLauncher::startDetached(program, arguments, options, nullptr, &error))
        return true;
    qCWarning(lcOvProcess) << "cannot start" << program << "in slot" << slot << ":" << error;
    return false;
}
