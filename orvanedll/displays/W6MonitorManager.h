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

    // The card model's pack is written and read by its owner; until the
    // device area is built the stored "Cards" pack is kept as read.
    OvDataPack cardsPack() const { return m_cards; }

protected:
    void customEvent(QEvent *) override {}

private:
    OvDataPack m_cards;
};
