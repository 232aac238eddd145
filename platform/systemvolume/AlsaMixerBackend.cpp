#include "systemvolume/AlsaMixerBackend.h"

#include "systemvolume/NullMixerBackend.h"

#include <QLoggingCategory>

#include <alsa/asoundlib.h>

#include <array>

Q_LOGGING_CATEGORY(lcSystemVolume, "orvane.systemvolume")

namespace {
// Element names drivers use for each line, most common first.
std::array<const char*, 3> elementNames(SystemMixerBackend::Line line)
{
    switch (line) {
    case SystemMixerBackend::LINE_WAVE:
        return {"PCM", "Wave", nullptr};
    case SystemMixerBackend::LINE_SYNTHESIZER:
        return {"Synth", "MIDI", nullptr};
    case SystemMixerBackend::LINE_MICROPHONE:
        return {"Mic", "Capture", nullptr};
    case SystemMixerBackend::LINE_SPEAKERS:
    default:
        return {"Master", "Speaker", "PCM"};
    }
}

bool isCaptureLine(SystemMixerBackend::Line line)
{
    return line == SystemMixerBackend::LINE_MICROPHONE;
}
} // namespace

std::unique_ptr<SystemMixerBackend> SystemMixerBackend::CreateDefault()
{
    if (AlsaMixerBackend::HasSoundCard())
        return std::make_unique<AlsaMixerBackend>();
    return std::make_unique<NullMixerBackend>();
}

AlsaMixerBackend::AlsaMixerBackend(std::string device) : m_device(std::move(device)) {}

AlsaMixerBackend::~AlsaMixerBackend()
{
    Close();
}

bool AlsaMixerBackend::HasSoundCard()
{
    int card = -1;
    return snd_card_next(&card) == 0 && card >= 0;
}

bool AlsaMixerBackend::Open()
{
    Close();
    int rc = snd_mixer_open(&m_mixer, 0);
    if (rc < 0) {
        qCWarning(lcSystemVolume, "ALSA mixer could not be opened: %s", snd_strerror(rc));
        m_mixer = nullptr;
        return false;
    }
    rc = snd_mixer_attach(m_mixer, m_device.c_str());
    if (rc >= 0)
        rc = snd_mixer_selem_register(m_mixer, nullptr, nullptr);
    if (rc >= 0)
        rc = snd_mixer_load(m_mixer);
    if (rc < 0) {
        qCWarning(lcSystemVolume, "ALSA mixer \"%s\" could not be loaded: %s", m_device.c_str(), snd_strerror(rc));
        Close();
        return false;
    }
    return true;
}

snd_mixer_elem_t* AlsaMixerBackend::findElement(Line line) const
{
    if (!m_mixer)
        return nullptr;
    snd_mixer_selem_id_t* id = nullptr;
    snd_mixer_selem_id_alloca(&id);
    for (const char* name : elementNames(line)) {
        if (!name)
            break;
        snd_mixer_selem_id_set_index(id, 0);
        snd_mixer_selem_id_set_name(id, name);
        snd_mixer_elem_t* element = snd_mixer_find_selem(m_mixer, id);
        if (!element)
            continue;
        const bool hasVolume = isCaptureLine(line) ? snd_mixer_selem_has_capture_volume(element)
                                                   : snd_mixer_selem_has_playback_volume(element);
        if (hasVolume)
            return element;
    }
    return nullptr;
}

bool AlsaMixerBackend::FindVolume(Line line, Range* range)
{
    snd_mixer_elem_t* element = findElement(line);
    if (!element || !range)
        return false;
    const int rc = isCaptureLine(line)
                       ? snd_mixer_selem_get_capture_volume_range(element, &range->minimum, &range->maximum)
                       : snd_mixer_selem_get_playback_volume_range(element, &range->minimum, &range->maximum);
    return rc == 0 && range->maximum > range->minimum;
}

bool AlsaMixerBackend::SetVolume(Line line, long value)
{
    snd_mixer_elem_t* element = findElement(line);
    if (!element)
        return false;
    const int rc = isCaptureLine(line) ? snd_mixer_selem_set_capture_volume_all(element, value)
                                       : snd_mixer_selem_set_playback_volume_all(element, value);
    if (rc < 0)
        qCWarning(lcSystemVolume, "ALSA refused volume %ld: %s", value, snd_strerror(rc));
    return rc == 0;
}

void AlsaMixerBackend::Close()
{
    if (m_mixer)
        snd_mixer_close(m_mixer);
    m_mixer = nullptr;
}
