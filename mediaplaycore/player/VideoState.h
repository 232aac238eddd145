#pragma once
// The stand-alone player's engine: one media file opened with FFmpeg, three
// packet queues filled by "read_thread", one "decoder" thread per stream,
// three frame queues, the audio, video and external clocks with the audio
// clock as master, an SDL audio device, and the pictures drawn with SDL's 2D
// renderer into the owner's X11 window by "play_thread".
#include "comlite/OvComTypes.h"
#include "player/PlayerClock.h"
#include "player/PlayerDecoder.h"
#include "player/PlayerFrameQueue.h"
#include "player/PlayerPacketQueue.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

#include <SDL2/SDL_audio.h>
#include <SDL2/SDL_render.h>
#include <SDL2/SDL_thread.h>

#include <atomic>
#include <mutex>

struct SwrContext;
struct SwsContext;

// Values of the seek request word.
enum EngineSeekRequest : int {
    kSeekIdle = 0,
    kSeekPosting = 1,  // the requester is writing the target
    kSeekPosted = 2,   // the read thread may take it
};

// Values of the engine's state word (the PLAYER_STATE numbers).
enum EngineState : int {
    ENGINE_IDLE = 0,
    ENGINE_OPENING = 1,
    ENGINE_OPENED = 2,
    ENGINE_OPEN_FAILED = 3,
    ENGINE_CLOSED = 15,
};

struct PlayerAudioParams {
    int freq = 0;
    AVChannelLayout layout{};
    AVSampleFormat format = AV_SAMPLE_FMT_NONE;
    int frameSize = 0;    // bytes per sample frame
    int bytesPerSec = 0;
};

struct VideoState {
    // Control: set by the owner and by the engine's threads, read by all.
    std::atomic<int> state{ENGINE_IDLE};
    std::atomic<bool> playThreadDone{false};  // set last by "play_thread" before it ends
    std::atomic<int> quitRequest{0};
    std::atomic<int> abortRequest{0};
    std::atomic<int> paused{1};
    int lastPaused = 0;
    std::atomic<int> forceRefresh{0};
    std::atomic<int> step{0};
    // Serialises a pause change (the clocks' pause and the frame timer) with
    // the picture timing, and a seek's wake-up with the condition's end.
    std::mutex controlMutex;
    // The seek request's fields belong to whoever moved seekRequest off
    // kSeekIdle: the requester while kSeekPosting, the read thread once kSeekPosted.
    std::atomic<int> seekRequest{0};
    int64_t seekTarget = 0;
    int64_t seekRelative = 0;
    int seekFlags = 0;
    std::atomic<int> readPauseResult{0};
    int eof = 0;
    int realtime = 0;

    // Given by the owner; the name is copied, so an engine left behind by a
    // close that could not wait for it never reads its owner's buffer.
    char fileName[1024] = {};
    HWND window = 0;
    int loop = 1;
    int rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;
    int displayDisabled = 0, videoDisabled = 0, audioDisabled = 0, subtitleDisabled = 0;

    // Settings fixed at creation.
    int seekByBytes = -1;
    int startupVolume = 100;
    int decoderReorderPts = -1;
    int frameDrop = -1;
    int infiniteBuffer = -1;
    bool findStreamInfo = true;
    std::atomic<bool> showVideo{false};  // display mode: none until the read thread sets video

    // Demux.
    AVFormatContext* format = nullptr;  // the read and play threads' own
    // What the owner may read of the container once the state is 2: copied
    // at the open, never changed afterwards.
    int64_t formatDuration = AV_NOPTS_VALUE;
    int64_t formatStartTime = AV_NOPTS_VALUE;
    int64_t formatSize = -1;
    std::atomic<int64_t> openDeadlineUs{0};  // while opening: when blocking calls are cut off
    double maxFrameDuration = 0;

    // Streams.
    int videoStream = -1, audioStream = -1, subtitleStream = -1;
    // Set and cleared by the threads that open and close the streams, read
    // by the picture timing and the owner.
    std::atomic<AVStream*> videoSt{nullptr};
    std::atomic<AVStream*> audioSt{nullptr};
    std::atomic<AVStream*> subtitleSt{nullptr};
    PlayerPacketQueue videoq, audioq, subtitleq;
    PlayerDecoder viddec, auddec, subdec;
    std::atomic<int> videoOpenResult{0};
    std::atomic<int> audioOpenResult{0};

    PlayerFrameQueue pictq, subpq, sampq;
    SDL_cond* continueReadThread = nullptr;
    SDL_Thread* readThread = nullptr;
    SDL_Thread* playThread = nullptr;

    // Clocks.
    PlayerClock audclk, vidclk, extclk;
    double frameTimer = 0;  // under controlMutex
    std::atomic<double> lastAvDiff{NAN};  // the A-V difference of the last picture timing

    // Audio.
    SDL_AudioDeviceID audioDevice = 0;  // nonzero while joined to the shared device
    int audioHwBufSize = 0;
    PlayerAudioParams audioTgt, audioSrc;
    SwrContext* swrCtx = nullptr;
    const uint8_t* audioBuf = nullptr;
    uint8_t* audioBuf1 = nullptr;
    unsigned int audioBufSize = 0;
    unsigned int audioBuf1Size = 0;
    int audioBufIndex = 0;
    int audioWriteBufSize = 0;
    double audioClock = NAN;
    int audioClockSerial = -1;
    std::atomic<int> audioVolume{128};
    int muted = 0;
    std::atomic<int64_t> audioCallbackTime{0};

    // Drawing.
    SDL_Window* sdlWindow = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_RendererInfo rendererInfo{};
    SDL_Texture* vidTexture = nullptr;
    SDL_Texture* subTexture = nullptr;
    SwsContext* imgConvertCtx = nullptr;
    SwsContext* subConvertCtx = nullptr;
    std::atomic<int> windowBindings{0};  // how often a window binding was made
};

VideoState* engine_create();
void engine_free(VideoState* engine);
// False when the play thread could not be started (the state word is then 3).
bool engine_start(VideoState* engine, const char* fileName, HWND window, int loop);
void engine_request_quit(VideoState* engine);
int engine_state(const VideoState* engine);
// The play thread has ended (or never started): the engine may be freed.
bool engine_finished(const VideoState* engine);
void engine_set_streams(VideoState* engine, int video, int audio, int subtitle);
void engine_set_rect(VideoState* engine, int x, int y, int w, int h);
void engine_seek_ms(VideoState* engine, int64_t ms);
int64_t engine_duration_ms(const VideoState* engine);
void engine_set_pause(VideoState* engine, int pause);
void engine_set_volume(VideoState* engine, int percent);
int64_t engine_position_ms(VideoState* engine);
// The difference between the audio master and the video clock at the last
// picture timing (seconds, NaN before any), as the trace line reports it.
double engine_av_difference(const VideoState* engine);

// Shared by the engine's halves.
namespace PlayerEngine {
int playThread(void* engine);
int openStreamState(VideoState* is);
void closeStreamState(VideoState* is);
int streamComponentOpen(VideoState* is, int streamIndex);
void streamComponentClose(VideoState* is, int streamIndex);
double masterClock(VideoState* is);
bool audioIsMaster(const VideoState* is);
// Under controlMutex.
void setPauseLocked(VideoState* is, int pause);
void togglePauseLocked(VideoState* is);
void stepToNextFrame(VideoState* is);
// Posts a seek unless one is pending; false when one is.
bool postSeek(VideoState* is, int64_t target, int flags);
void videoRefresh(VideoState* is, double* remaining);
void releaseDisplay(VideoState* is);
int audioOpen(VideoState* is, const AVChannelLayout* wantedLayout, int wantedRate, PlayerAudioParams* params);
void audioCallback(void* engine, Uint8* stream, int len);
// The engine's part of the shared sound device (PlayerAudioMix).
void startAudioDevice(VideoState* is);
void closeAudioDevice(VideoState* is);
// SDL's video calls of every player in the process are made under this lock:
// SDL and the X connection it shares between windows are not thread-safe.
std::mutex& sdlVideoMutex();
// The next picture's target delay after clock correction.
double computeTargetDelay(VideoState* is, double delay);
}
