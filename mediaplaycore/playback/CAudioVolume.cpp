#include "playback/CAudioVolume.h"

#include "engine/PlayerCoreLog.h"

#include <algorithm>

namespace {
SystemMixerBackend::Line lineOf(int32_t kind)
{
    switch (kind) {
    case CAudioVolume::LINE_WAVE:
        return SystemMixerBackend::LINE_WAVE;
    case CAudioVolume::LINE_SYNTHESIZER:
        return SystemMixerBackend::LINE_SYNTHESIZER;
    case CAudioVolume::LINE_MICROPHONE:
        return SystemMixerBackend::LINE_MICROPHONE;
    default:
        return SystemMixerBackend::LINE_SPEAKERS;
    }
}
} // namespace

CAudioVolume::CAudioVolume(int32_t scale, std::unique_ptr<SystemMixerBackend> backend)
    : m_scale(scale > 0 ? scale : 100), m_backend(std::move(backend))
{
}

CAudioVolume::~CAudioVolume() = default;

bool CAudioVolume::SetLineVolume(int32_t lineKind, int32_t volume)
{
    if (!m_backend || !m_backend->Open()) {
        qCWarning(lcPlayerCore, "System volume: this machine has no sound mixer");
        return false;
    }
    const SystemMixerBackend::Line line = lineOf(lineKind);
    SystemMixerBackend::Range range;
    bool done = false;
    if (m_backend->FindVolume(line, &range)) {
        const int64_t level = std::clamp(volume, 0, m_scale);
        const long value = static_cast<long>(range.minimum + level * (range.maximum - range.minimum) / m_scale);
        done = m_backend->SetVolume(line, value);
    } else {
        qCWarning(lcPlayerCore, "System volume: the mixer has no volume control for line kind %d", lineKind);
    }
    m_backend->Close();
    return done;
}
