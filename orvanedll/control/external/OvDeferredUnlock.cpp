#include "control/external/OvDeferredUnlock.h"

#include "control/external/ExternalControlID.h"
#include "control/external/OvBindingGate.h"
#include "control/external/OvExternalControlDatas.h"

#include <QTimer>

bool OvDeferredUnlock::needsPrompt(int id, bool unlocking)
{
    return id == ECI_GlobalLock && unlocking && OvBindingGate::isLocked() && OvBindingGate::passwordSet();
}

bool OvDeferredUnlock::schedule()
{
    if (isBusy())
        return false;
    m_pending = true;
    QTimer::singleShot(1, this, [this] { run(); });
    return true;
}

void OvDeferredUnlock::run()
{
    m_pending = false;
    const OvExternalControlDatas::Setter setter = OvExternalControlDatas::instance()->setter(ECI_GlobalLock);
    if (!setter)
        return;
    m_running = true;
    setter(ECI_GlobalLock, 0);
    m_running = false;
}
