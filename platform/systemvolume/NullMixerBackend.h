#pragma once
// The mixer of a machine without a sound card: there is no device to open.
#include "systemvolume/SystemMixerBackend.h"

class NullMixerBackend final : public SystemMixerBackend {
public:
    bool Open() override { return false; }
    bool FindVolume(Line, Range*) override { return false; }
    bool SetVolume(Line, long) override { return false; }
    void Close() override {}
};
