// Hands the engine the media playback parts this library is built with: the
// audio mixer and the system mixer volume.
#include "playback/PlaybackRegistration.h"

namespace {
bool registerPlayback()
{
    RegisterPlaybackParts();
    return true;
}

const bool g_playbackRegistered = registerPlayback();
} // namespace
