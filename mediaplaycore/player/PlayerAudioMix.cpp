#include "player/PlayerAudioMix.h"

#include "player/VideoState.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

PlayerAudioMix& PlayerAudioMix::instance()
{
    static PlayerAudioMix mix;
    return mix;
}

bool PlayerAudioMix::join(VideoState* engine, const SDL_AudioSpec& wanted, int allowedChanges,
                          SDL_AudioSpec* obtained)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_device) {
        SDL_AudioSpec asked = wanted;
        asked.callback = &PlayerAudioMix::mixCallback;
        asked.userdata = this;
        m_device = SDL_OpenAudioDevice(nullptr, 0, &asked, &m_format, allowedChanges);
        if (!m_device)
            return false;
    }
    *obtained = m_format;
    SDL_LockAudioDevice(m_device);
    m_sources.push_back({engine, false});
    SDL_UnlockAudioDevice(m_device);
    return true;
}

void PlayerAudioMix::start(VideoState* engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_device)
        return;
    SDL_LockAudioDevice(m_device);
    for (Source& source : m_sources)
        if (source.engine == engine)
            source.started = true;
    SDL_UnlockAudioDevice(m_device);
    SDL_PauseAudioDevice(m_device, 0);
}

void PlayerAudioMix::leave(VideoState* engine)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_device)
        return;
    SDL_LockAudioDevice(m_device);
    m_sources.erase(std::remove_if(m_sources.begin(), m_sources.end(),
                                   [engine](const Source& source) { return source.engine == engine; }),
                    m_sources.end());
    const bool empty = m_sources.empty();
    SDL_UnlockAudioDevice(m_device);
    if (empty) {
        SDL_CloseAudioDevice(m_device);
        m_device = 0;
    }
}

int PlayerAudioMix::joinedCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return int(m_sources.size());
}

SDL_AudioSpec PlayerAudioMix::format()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_format;
}

void PlayerAudioMix::mixCallback(void* self, Uint8* stream, int len)
{
    static_cast<PlayerAudioMix*>(self)->mix(stream, len);
}

void PlayerAudioMix::mix(Uint8* stream, int len)
{
    // SDL holds the device lock around the callback, so the list stands still.
    std::memset(stream, 0, size_t(len));
    if (m_sources.size() == 1 && m_sources.front().started) {
        PlayerEngine::audioCallback(m_sources.front().engine, stream, len);
        return;
    }
    m_scratch.resize(size_t(len));
    for (const Source& source : m_sources) {
        if (!source.started)
            continue;
        PlayerEngine::audioCallback(source.engine, m_scratch.data(), len);
        SDL_MixAudioFormat(stream, m_scratch.data(), m_format.format, Uint32(len), SDL_MIX_MAXVOLUME);
    }
}
