#pragma once
// The machine's playback devices as SDL lists them, with the mix format of
// each. Enumeration publishes a new list as a whole; readers keep the list
// they took for as long as they use it, so a re-enumeration on the mixer
// thread never frees a record another thread is copying.
#include "interfaces/AudioDeviceInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct AudioDeviceRecord {
    std::wstring identifier;  // SDL's device name, which is how SDL opens it
    std::wstring name;
    uint16_t formatTag = 1;
    uint16_t channels = 0;
    uint32_t samplesPerSecond = 0;
    uint32_t averageBytesPerSecond = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;
    bool isDefault = false;

    // Fills the host's record, with new copies of both texts (the caller frees them).
    void CopyTo(AudioDeviceInfo* info) const;
};

struct AudioDeviceSnapshot {
    std::vector<AudioDeviceRecord> devices;
    // Position of the default device in the list; -1 until one was found.
    int32_t defaultDevice = -1;
    bool enumerated = false;
};

class AudioDeviceList {
public:
    // Lists SDL's playback devices and publishes the list. The default device
    // number of the previous list stays when this one has no default device.
    static std::shared_ptr<const AudioDeviceSnapshot> Enumerate();
    static std::shared_ptr<const AudioDeviceSnapshot> Current();
    // Publishes an empty list (the default device number is kept).
    static void Clear();
    // The record of a device number (-1: the default device); false for a number not in the list.
    static bool Find(int32_t device, AudioDeviceRecord* record);
    // Publishes a list made elsewhere (used by tests).
    static void Publish(std::shared_ptr<const AudioDeviceSnapshot> snapshot);
};
