#pragma once
// The desktop's display topology: read it, and lay the displays out as
// another one (clone, extend, only the primary or only the others).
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
