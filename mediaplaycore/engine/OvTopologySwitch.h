#pragma once
// The switch between display topologies that the exported ExtendMonitor
// offers: extend the desktop over all displays, and later put back the
// topology that was active before.
#include "screen/OvDisplayTopology.h"

#include <memory>

// The switch with its saved topology (process-wide for the export).
class OvTopologySwitch {
public:
    explicit OvTopologySwitch(std::unique_ptr<OvDisplayTopology> backend);
    // 1 when the topology was changed (or the requested one was already
    // active), 0 when nothing was done or the change failed.
    int ExtendMonitor(int extend);
    int SavedTopology() const { return m_saved; }

    static OvTopologySwitch& process();

private:
    int switchTo(int topology);

    std::unique_ptr<OvDisplayTopology> m_backend;
    int m_saved = OvDisplayTopology::TOPOLOGY_UNKNOWN;
};
