#pragma once
// The registry of outputs and screens that the host program implements and
// hands to the output manager (OvMonitorManager::setRegistry). The manager
// keeps no list of its own: it creates, lists, orders and removes every
// output and screen through this, and reads the machine's graphics outputs
// from it. Main thread only.
#include "displays/st_SystemDisplayStru.h"

#include <QList>
#include <QStringList>

#include <functional>

class OvMonitorItem;
struct st_MonitorInfoStru;

class IMonitorRegistry
{
public:
    virtual ~IMonitorRegistry() = default;

    // A new output whose record equals the argument and whose safe-object
    // GUID is the record's guid; null when none was made.
    virtual OvMonitorItem *createOutput(const st_MonitorInfoStru &record) = 0;
    // The output leaves `outputs` and is destroyed; false when not listed.
    virtual bool removeOutput(OvMonitorItem *output) = 0;
    // A new screen (a W6 output for a W6 record), topmost; null when none.
    virtual OvMonitorItem *createScreen(const st_MonitorInfoStru &record) = 0;
    virtual bool removeScreen(OvMonitorItem *screen) = 0;
    // The reference stays valid; copy it before a loop that changes it.
    virtual const QList<OvMonitorItem *> &outputs() const = 0;
    // Lowest layer first.
    virtual const QList<OvMonitorItem *> &screens() const = 0;
    // The item's layer number (its place among screens or outputs); -1 for
    // an item not listed.
    virtual int layerOf(OvMonitorItem *item) const = 0;
    // Orders the screens as the GUIDs say; screens not named keep their
    // order below the named ones.
    virtual void setScreenLayers(const QStringList &screenGuids) = 0;
    // This machine's graphics outputs in the system's order.
    virtual const QList<st_SystemDisplayStru> &systemDisplays() const = 0;
    // Called when the system displays change; an empty function removes it.
    virtual void setChangeCallback(std::function<void()> callback) = 0;
    // Re-reads the system displays before the NDI senders are re-applied.
    virtual void refreshOutputs() = 0;
};
