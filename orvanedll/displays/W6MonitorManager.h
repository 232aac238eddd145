#pragma once
// The output manager of the W6 video processor: its screens are the W6
// processor's output ports. It keeps its layout in the pack "W6" (its
// screens, then the W6 card model's "Cards"), reads no outputs, and ignores
// bus messages.
#include "displays/OvMonitorManager.h"

class W6MonitorManager : public OvMonitorManager
{
    Q_OBJECT
public:
    static W6MonitorManager *instance();

    explicit W6MonitorManager(QObject *parent = nullptr) : OvMonitorManager(parent) {}

    OvDataPack toPack() override;
    void loadPack(OvDataPack pack) override;
    void loadMonitors(OvDataPack) override {}
    void loadScreens(OvDataPack pack) override;

    // The card model is stored as the "Cards" child, written and read by
    // the W6 cards manager.

protected:
    void customEvent(QEvent *) override {}
};
