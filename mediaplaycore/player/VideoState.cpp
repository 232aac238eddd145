#include "player/VideoState.h"

extern "C" {
#include <libavutil/time.h>
}

#include <cmath>
#include <cstdio>
#include <new>

VideoState* engine_create()
{
    VideoState* engine = new (std::nothrow) VideoState();
    return engine;
}

void engine_free(VideoState* engine)
{
    delete engine;
}

bool engine_start(VideoState* is, const char* fileName, HWND window, int loop)
{
    PlayerPacketQueue::flushMarker();
    snprintf(is->fileName, sizeof is->fileName, "%s", fileName ? fileName : "");
    is->window = window;
    is->loop = loop ? -1 : 1;
    is->state = ENGINE_OPENING;
    is->videoOpenResult = 0;
    is->audioOpenResult = 0;
    is->abortRequest = 0;
    is->paused = 1;
    is->forceRefresh = 1;
    is->playThread = SDL_CreateThread(PlayerEngine::playThread, "play_thread", is);
    if (!is->playThread) {
        av_log(nullptr, AV_LOG_FATAL, "SDL_CreateThread(): %s\n", SDL_GetError());
        is->state = ENGINE_CLOSED;
        is->playThreadDone = true;
        return false;
    }
    SDL_DetachThread(is->playThread);
    return true;
}

void engine_request_quit(VideoState* is)
{
    is->quitRequest = 1;
}

int engine_state(const VideoState* is)
{
    return is->state.load();
}

bool engine_finished(const VideoState* is)
{
    return is->playThreadDone.load();
}

void engine_set_streams(VideoState* is, int video, int audio, int subtitle)
{
    is->displayDisabled = !video;
    is->audioDisabled = !audio;
    is->subtitleDisabled = !subtitle;
}

void engine_set_rect(VideoState* is, int x, int y, int w, int h)
{
    is->rectX = x;
    is->rectY = y;
    is->rectWidth = w;
    is->rectHeight = h;
}

void engine_seek_ms(VideoState* is, int64_t ms)
{
    if (is->state.load() != ENGINE_OPENED)
        return;
    int64_t target = 0;
    const bool byBytes = is->seekByBytes > 0;
    if (byBytes || is->formatDuration < 1) {
        // A byte position in proportion; meaningless without a known duration and size.
        const int64_t durationMs = is->formatDuration / 1000;
        const int64_t size = is->formatSize;
        if (durationMs <= 0 || size <= 0) {
            av_log(nullptr, AV_LOG_WARNING, "%s: cannot seek without a known duration and size\n", is->fileName);
            return;
        }
        target = int64_t(double(ms) / double(durationMs) * double(size));
    } else {
        target = ms * 1000;
        if (is->formatStartTime != AV_NOPTS_VALUE)
            target += is->formatStartTime;
    }
    if (!PlayerEngine::postSeek(is, target, byBytes ? AVSEEK_FLAG_BYTE : 0))
        return;
    // The condition ends with the stream state, under the same lock.
    std::lock_guard<std::mutex> control(is->controlMutex);
    if (is->continueReadThread)
        SDL_CondSignal(is->continueReadThread);
}

int64_t engine_duration_ms(const VideoState* is)
{
    if (is->state.load() != ENGINE_OPENED || is->formatDuration == AV_NOPTS_VALUE)
        return 0;
    return is->formatDuration / 1000;
}

void engine_set_pause(VideoState* is, int pause)
{
    std::lock_guard<std::mutex> control(is->controlMutex);
    PlayerEngine::setPauseLocked(is, pause);
}

void engine_set_volume(VideoState* is, int percent)
{
    // Above 100 % amplifies as asked; a negative level would invert the
    // samples in the mixer, so it is silence instead.
    const int volume = int(float(percent) * 128.0f / 100.0f);
    is->audioVolume = volume < 0 ? 0 : volume;
}

int64_t engine_position_ms(VideoState* is)
{
    if (is->state.load() != ENGINE_OPENED)
        return 0;
    double position = PlayerEngine::masterClock(is);
    if (std::isnan(position))
        position = is->vidclk.get();
    if (std::isnan(position))
        position = is->extclk.get();
    if (std::isnan(position))
        return 0;
    if (is->formatStartTime != AV_NOPTS_VALUE)
        position -= is->formatStartTime / double(AV_TIME_BASE);
    return int64_t(position * 1000);
}

double engine_av_difference(const VideoState* is)
{
    return is->lastAvDiff.load();
}

namespace PlayerEngine {

bool audioIsMaster(const VideoState* is)
{
    return is->audioSt != nullptr;
}

double masterClock(VideoState* is)
{
    return audioIsMaster(is) ? is->audclk.get() : is->extclk.get();
}

void setPauseLocked(VideoState* is, int pause)
{
    if (is->paused) {
        is->frameTimer += PlayerClock::now() - is->vidclk.lastUpdated();
        if (is->readPauseResult != AVERROR(ENOSYS))
            is->vidclk.setPaused(false);
        is->vidclk.set(is->vidclk.get(), is->vidclk.serial());
    }
    is->extclk.set(is->extclk.get(), is->extclk.serial());
    is->audclk.setPaused(pause);
    is->vidclk.setPaused(pause);
    is->extclk.setPaused(pause);
    is->paused = pause;
    is->step = 0;
}

void togglePauseLocked(VideoState* is)
{
    setPauseLocked(is, !is->paused);
}

void stepToNextFrame(VideoState* is)
{
    std::lock_guard<std::mutex> control(is->controlMutex);
    if (is->paused)
        togglePauseLocked(is);
    is->step = 1;
}

bool postSeek(VideoState* is, int64_t target, int flags)
{
    int idle = kSeekIdle;
    if (!is->seekRequest.compare_exchange_strong(idle, kSeekPosting))
        return false;
    is->seekTarget = target;
    is->seekRelative = 0;
    is->seekFlags = flags;
    is->seekRequest = kSeekPosted;
    return true;
}

namespace {
void releaseLockedDisplay(VideoState* is)
{
    std::lock_guard<std::mutex> video(sdlVideoMutex());
    releaseDisplay(is);
}
} // namespace

int playThread(void* argument)
{
    VideoState* is = static_cast<VideoState*>(argument);
    if (is->displayDisabled)
        is->videoDisabled = 1;
    if (openStreamState(is) < 0) {
        av_log(nullptr, AV_LOG_FATAL, "Failed to initialize VideoState!\n");
        releaseLockedDisplay(is);
        is->state = ENGINE_OPEN_FAILED;
        is->playThreadDone = true;
        return 0;
    }
    double remaining = 0.0;
    while (!is->quitRequest) {
        if (remaining > 0.0)
            av_usleep(unsigned(remaining * 1000000.0));
        remaining = 0.01;
        if (is->showVideo && (!is->paused || is->forceRefresh)) {
            std::lock_guard<std::mutex> video(sdlVideoMutex());
            std::lock_guard<std::mutex> control(is->controlMutex);
            videoRefresh(is, &remaining);
        }
        if (is->videoOpenResult == -1 && is->audioOpenResult == -1)
            break;
    }
    closeStreamState(is);
    releaseLockedDisplay(is);
    is->state = ENGINE_CLOSED;
    is->playThreadDone = true;
    return 0;
}

} // namespace PlayerEngine
