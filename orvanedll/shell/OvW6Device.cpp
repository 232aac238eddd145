#include "shell/OvW6Device.h"

#include <atomic>

namespace {
std::atomic<OvW6Device *> installedDevice{nullptr};
}

OvW6Device *OvW6Device::shared()
{
    return installedDevice.load();
}

void OvW6Device::install(OvW6Device *device)
{
    installedDevice.store(device);
}
