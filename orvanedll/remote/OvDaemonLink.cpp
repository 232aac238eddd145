#include "remote/OvDaemonLink.h"

#include <atomic>

namespace {
std::atomic<OvDaemonLink *> installedLink{nullptr};
}

OvDaemonLink *OvDaemonLink::shared()
{
    return installedLink.load();
}

void OvDaemonLink::install(OvDaemonLink *link)
{
    installedLink.store(link);
}
