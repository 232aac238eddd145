#include "command/OvStationNetwork.h"

#include "command/OvNullStationNetwork.h"

#include <atomic>

namespace OvCMD {

namespace {
OvNullStationNetwork &nullStationNetwork()
{
    static OvNullStationNetwork network;
    return network;
}

std::atomic<OvStationNetwork *> installedStationNetwork{nullptr};
} // namespace

OvStationNetwork::~OvStationNetwork() = default;

OvStationNetwork *OvStationNetwork::current()
{
    OvStationNetwork *network = installedStationNetwork.load();
    return network ? network : &nullStationNetwork();
}

OvStationNetwork *OvStationNetwork::install(OvStationNetwork *network)
{
    OvStationNetwork *previous = installedStationNetwork.exchange(network);
    return previous ? previous : &nullStationNetwork();
}

} // namespace OvCMD
