#pragma once
// A player-core audio mixer that plays nothing: it lists the devices the
// test gives it and records every stream, mute, volume and binding call, in
// order, for the sound-card mixer suites.
#include "interfaces/AudioDeviceInfo.h"
#include "interfaces/IOrvaneAudioMixer.h"

#include "comlite/OvBstr.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <array>

namespace AudioMixerTest {

class RecordingAudioMixer final : public IOrvaneAudioMixer
{
public:
    struct Device
    {
        QString name;
        int channels = 2;
    };
    struct Bind
    {
        IOrvaneMedia *file = nullptr;
        int device = 0;
        std::array<float, 32 * 32> weights{};
    };

    // Devices by enumeration index; the system default is device 0's twin
    // while hasDefault holds.
    QList<Device> devices;
    bool hasDefault = true;
    QList<int> failingOpens;
    QMap<int, std::array<int16_t, 2>> levels;

    // What the manager asked, in order ("open 2 8", "close 2", "mute 2 1",
    // "volume 2 40", "bind 2", "cancel").
    QStringList calls;
    QList<Bind> binds;
    QList<IOrvaneMedia *> cancels;
    QMap<int, int> openStreams;  // device -> channels
    int references = 1;

    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ULONG(++references); }
    ULONG Release() override { return ULONG(--references); }

    int32_t OutputStreamOpen(int32_t device) override { return OutputStreamOpenWithChannels(device, 2); }
    int32_t OutputStreamOpenWithChannels(int32_t device, int32_t channels) override
    {
        calls << QStringLiteral("open %1 %2").arg(device).arg(channels);
        if (failingOpens.contains(device) || !known(device))
            return 1;
        openStreams.insert(device, channels);
        return 0;
    }
    int32_t OutputStreamClose(int32_t device) override
    {
        calls << QStringLiteral("close %1").arg(device);
        return openStreams.remove(device) ? 0 : 1;
    }
    int32_t OutputSetVolume(int32_t device, int32_t volume) override
    {
        calls << QStringLiteral("volume %1 %2").arg(device).arg(volume);
        return 0;
    }
    int32_t OutputSetMute(int32_t device, int32_t mute) override
    {
        calls << QStringLiteral("mute %1 %2").arg(device).arg(mute);
        return 0;
    }
    int32_t InputBindOutputStream(IOrvaneMedia *file, int32_t device, const float (*weights)[32]) override
    {
        calls << QStringLiteral("bind %1").arg(device);
        Bind bind;
        bind.file = file;
        bind.device = device;
        for (int i = 0; i < 32 * 32; ++i)
            bind.weights[size_t(i)] = weights[i / 32][i % 32];
        binds << bind;
        return 0;
    }
    int32_t InputCancelBind(IOrvaneMedia *file) override
    {
        calls << QStringLiteral("cancel");
        cancels << file;
        return 0;
    }
    int32_t GetOutputStreamCount(int32_t *count) override { return *count = openStreams.size(), 0; }
    int32_t GetOutputStreamInfo(int32_t, AUDIO_OUTPUT_STREAM_INFO *) override { return 1; }
    int32_t GetDeviceCount(int32_t *count) override { return *count = devices.size(), 0; }
    int32_t GetDeviceInfo(int32_t device, AudioDeviceInfo *info) override
    {
        if (!known(device) || devices.isEmpty())
            return 1;
        const Device &listed = devices.at(device < 0 ? 0 : device);
        *info = AudioDeviceInfo{};
        info->identifier = SysAllocString(reinterpret_cast<const OLECHAR *>(listed.name.toStdWString().c_str()));
        info->name = SysAllocString(reinterpret_cast<const OLECHAR *>(listed.name.toStdWString().c_str()));
        info->channels = uint16_t(listed.channels);
        info->isDefault = device <= 0 ? 1 : 0;
        return 0;
    }
    int32_t GetOutputLevels(int32_t device, int16_t *out) override
    {
        if (!openStreams.contains(device))
            return 1;
        const std::array<int16_t, 2> now = levels.value(device);
        out[0] = now[0];
        out[1] = now[1];
        return 0;
    }

private:
    bool known(int device) const
    {
        return (device >= 0 && device < devices.size()) || (device == -1 && hasDefault);
    }
};

} // namespace AudioMixerTest
