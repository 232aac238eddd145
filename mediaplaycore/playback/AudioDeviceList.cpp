#include "playback/AudioDeviceList.h"

#include "comlite/OvBstr.h"
#include "engine/PlayerCoreLog.h"

#include <QString>

#include <SDL.h>

#include <mutex>

namespace {
std::mutex g_listLock;  // guards the pointer, not the lists
std::shared_ptr<const AudioDeviceSnapshot> g_current = std::make_shared<AudioDeviceSnapshot>();

// SDL does not know every device's format before it is opened; it converts
// from what the engine asks for, so an unknown format is taken as 48 kHz stereo.
constexpr int kAssumedRate = 48000;
constexpr int kAssumedChannels = 2;

constexpr uint16_t kWaveFormatPcm = 1;
constexpr uint16_t kWaveFormatFloat = 3;

std::wstring wide(const char* text)
{
    return text ? QString::fromUtf8(text).toStdWString() : std::wstring();
}

AudioDeviceRecord recordOf(const char* name, const SDL_AudioSpec& spec)
{
    AudioDeviceRecord record;
    record.identifier = wide(name);
    record.name = record.identifier;
    record.channels = static_cast<uint16_t>(spec.channels > 0 ? spec.channels : kAssumedChannels);
    record.samplesPerSecond = static_cast<uint32_t>(spec.freq > 0 ? spec.freq : kAssumedRate);
    record.bitsPerSample = static_cast<uint16_t>(spec.format != 0 ? SDL_AUDIO_BITSIZE(spec.format) : 16);
    record.formatTag = spec.format != 0 && SDL_AUDIO_ISFLOAT(spec.format) ? kWaveFormatFloat : kWaveFormatPcm;
    record.blockAlign = static_cast<uint16_t>(record.channels * record.bitsPerSample / 8);
    record.averageBytesPerSecond = record.blockAlign * record.samplesPerSecond;
    return record;
}

// The name of SDL's default playback device; empty when the driver cannot tell.
std::string defaultDeviceName()
{
    char* name = nullptr;
    SDL_AudioSpec spec{};
    if (SDL_GetDefaultAudioInfo(&name, &spec, 0) != 0 || !name)
        return {};
    std::string copy(name);
    SDL_free(name);
    return copy;
}
} // namespace

void AudioDeviceRecord::CopyTo(AudioDeviceInfo* info) const
{
    info->identifier = SysAllocString(identifier.c_str());
    info->name = SysAllocString(name.c_str());
    info->formatTag = formatTag;
    info->channels = channels;
    info->samplesPerSecond = samplesPerSecond;
    info->averageBytesPerSecond = averageBytesPerSecond;
    info->blockAlign = blockAlign;
    info->bitsPerSample = bitsPerSample;
    info->extraSize = extraSize;
    info->isDefault = isDefault ? 1 : 0;
}

std::shared_ptr<const AudioDeviceSnapshot> AudioDeviceList::Current()
{
    std::lock_guard<std::mutex> lock(g_listLock);
    return g_current;
}

void AudioDeviceList::Publish(std::shared_ptr<const AudioDeviceSnapshot> snapshot)
{
    std::lock_guard<std::mutex> lock(g_listLock);
    g_current = std::move(snapshot);
}

std::shared_ptr<const AudioDeviceSnapshot> AudioDeviceList::Enumerate()
{
    auto list = std::make_shared<AudioDeviceSnapshot>();
    list->enumerated = true;
    list->defaultDevice = Current()->defaultDevice;
    const int count = SDL_WasInit(SDL_INIT_AUDIO) ? SDL_GetNumAudioDevices(0) : 0;
    if (!SDL_WasInit(SDL_INIT_AUDIO))
        PlayerCoreLog::errorLog("Audio devices: SDL audio is not initialised, no device is listed");
    const std::string defaultName = defaultDeviceName();
    for (int i = 0; i < count; ++i) {
        const char* name = SDL_GetAudioDeviceName(i, 0);
        SDL_AudioSpec spec{};
        if (!name || SDL_GetAudioDeviceSpec(i, 0, &spec) != 0)
            continue;  // a device whose format cannot be read is left out
        AudioDeviceRecord record = recordOf(name, spec);
        // Drivers that cannot name their default device list it first.
        record.isDefault = defaultName.empty() ? list->devices.empty() : defaultName == name;
        if (record.isDefault)
            list->defaultDevice = static_cast<int32_t>(list->devices.size());
        list->devices.push_back(std::move(record));
    }
    Publish(list);
    return list;
}

void AudioDeviceList::Clear()
{
    auto empty = std::make_shared<AudioDeviceSnapshot>();
    empty->defaultDevice = Current()->defaultDevice;
    Publish(std::move(empty));
}

bool AudioDeviceList::Find(int32_t device, AudioDeviceRecord* record)
{
    const std::shared_ptr<const AudioDeviceSnapshot> list = Current();
    if (device == -1)
        device = list->defaultDevice;
    if (device < 0 || device >= static_cast<int32_t>(list->devices.size()))
        return false;
    if (record)
        *record = list->devices[static_cast<size_t>(device)];
    return true;
}
