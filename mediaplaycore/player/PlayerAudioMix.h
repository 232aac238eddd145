#pragma once
// The one sound device every stand-alone player in the process plays into.
// Many sound drivers open their output only once per process, so the first
// player opens it and later players join it at its format (their resamplers
// convert); the device callback mixes what each joined engine produces.
#include <SDL2/SDL_audio.h>

#include <mutex>
#include <vector>

struct VideoState;

class PlayerAudioMix {
public:
    static PlayerAudioMix& instance();

    // Joins the engine, opening the device with the wanted format when no
    // player holds it yet; the format in force goes to obtained. The engine
    // stays silent until started. False when the device cannot be opened.
    bool join(VideoState* engine, const SDL_AudioSpec& wanted, int allowedChanges, SDL_AudioSpec* obtained);
    void start(VideoState* engine);
    // Takes the engine out; the callback no longer reaches it once this
    // returns. The last engine to leave closes the device.
    void leave(VideoState* engine);
    int joinedCount();
    // The device's format while it is open.
    SDL_AudioSpec format();

private:
    struct Source {
        VideoState* engine;
        bool started;
    };
    static void mixCallback(void* self, Uint8* stream, int len);
    void mix(Uint8* stream, int len);

    std::mutex m_mutex;  // the device and the source list, against joins and leaves
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioSpec m_format{};
    std::vector<Source> m_sources;  // changed only with the device locked
    std::vector<Uint8> m_scratch;   // one source's block, in the callback only
};
