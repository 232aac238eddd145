#pragma once
// The desktop's display topology and the switch between them that the
// exported ExtendMonitor offers: extend the desktop over all displays, and
// later put back the topology that was active before.
#include <memory>

class OvDisplayTopology {
public:
    // Topology values: 1 internal (primary display only), 2 clone, 4 extend, 8 external.
    enum Topology { TOPOLOGY_UNKNOWN = -1, TOPOLOGY_INTERNAL = 1, TOPOLOGY_CLONE = 2, TOPOLOGY_EXTEND = 4,
                    TOPOLOGY_EXTERNAL = 8 };

    virtual ~OvDisplayTopology() = default;
    // The active topology, or -1 when it cannot be read.
    virtual int CurrentTopology() = 0;
    // False when the system refused the new configuration.
    virtual bool ApplyTopology(int topology) = 0;
};

// The X11 desktop through XRandR (the display named by $DISPLAY).
std::unique_ptr<OvDisplayTopology> CreateXRandrTopology();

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
