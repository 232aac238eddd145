#include "engine/OvTopologySwitch.h"

OvTopologySwitch::OvTopologySwitch(std::unique_ptr<OvDisplayTopology> backend) : m_backend(std::move(backend)) {}

OvTopologySwitch& OvTopologySwitch::process()
{
    static OvTopologySwitch topologySwitch(CreateXRandrTopology());
    return topologySwitch;
}

int OvTopologySwitch::ExtendMonitor(int extend)
{
    if (extend) {
        const int current = m_backend ? m_backend->CurrentTopology() : -1;
        if (m_saved == OvDisplayTopology::TOPOLOGY_UNKNOWN && current != OvDisplayTopology::TOPOLOGY_UNKNOWN)
            m_saved = current;
        if (current == OvDisplayTopology::TOPOLOGY_EXTEND)
            return 0;
        return switchTo(OvDisplayTopology::TOPOLOGY_EXTEND);
    }
    if (m_saved == OvDisplayTopology::TOPOLOGY_EXTEND)
        return 0;
    return switchTo(m_saved);
}

int OvTopologySwitch::switchTo(int topology)
{
    if (!m_backend)
        return 0;
    const int current = m_backend->CurrentTopology();
    if (current == OvDisplayTopology::TOPOLOGY_UNKNOWN)
        return 0;
    int reported = 255;
    if (current == 1 || current == 8)
        reported = 1;
    else if (current == 2 || current == 4)
        reported = current;
    if (reported == topology)
        return 1;
    // Only the four topologies can be asked for; nothing saved changes nothing.
    if (topology != 1 && topology != 2 && topology != 4 && topology != 8)
        return 0;
    return m_backend->ApplyTopology(topology) ? 1 : 0;
}
