#pragma once
// The graphics cards' load and video memory as NVIDIA's Windows driver
// library (NVAPI) reports them. That library does not exist on Linux: the
// reader finds no display and every query answers false, and the sampler
// that owns it goes on without graphics figures (the main window reads the
// video memory through the driver's management library instead).
#include <QtGlobal>

struct OvNvDisplayInfo
{
    qint32 gpuCount = 0;
    qint32 gpuLoads[4] = {};
    qint32 dedicatedVideoMemory = 0;
    qint32 availableVideoMemory = 0;
};

class OvNvGpuReader
{
public:
    bool initialize() { return false; }
    int displayCount() const { return 0; }
    bool displayInfo(int index, OvNvDisplayInfo *info) const
    {
        Q_UNUSED(index) Q_UNUSED(info)
        return false;
    }
    bool release() { return true; }
};
