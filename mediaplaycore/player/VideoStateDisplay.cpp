// The engine's pictures: the picture timing against the master clock, the
// subtitle expiry, and the drawing into the owner's window through an SDL
// window bound to it and SDL's 2D renderer.
#include "player/VideoState.h"

extern "C" {
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <SDL2/SDL.h>

#include <cmath>
#include <mutex>

namespace PlayerEngine {
namespace {

constexpr double kSyncThresholdMin = 0.04;
constexpr double kSyncThresholdMax = 0.1;
constexpr double kFrameDuplicationThreshold = 0.1;
constexpr double kExternalSpeedMin = 0.900;
constexpr double kExternalSpeedMax = 1.010;
constexpr double kExternalSpeedStep = 0.001;
constexpr int kExternalLowPackets = 2;
constexpr int kExternalHighPackets = 10;

const struct {
    AVPixelFormat format;
    Uint32 texture;
} kTextureFormats[] = {
    {AV_PIX_FMT_RGB8, SDL_PIXELFORMAT_RGB332},     {AV_PIX_FMT_RGB444LE, SDL_PIXELFORMAT_RGB444},
    {AV_PIX_FMT_RGB555LE, SDL_PIXELFORMAT_RGB555}, {AV_PIX_FMT_BGR555LE, SDL_PIXELFORMAT_BGR555},
    {AV_PIX_FMT_RGB565LE, SDL_PIXELFORMAT_RGB565}, {AV_PIX_FMT_BGR565LE, SDL_PIXELFORMAT_BGR565},
    {AV_PIX_FMT_RGB24, SDL_PIXELFORMAT_RGB24},     {AV_PIX_FMT_BGR24, SDL_PIXELFORMAT_BGR24},
    {AV_PIX_FMT_BGR0, SDL_PIXELFORMAT_RGB888},     {AV_PIX_FMT_RGB0, SDL_PIXELFORMAT_BGR888},
    {AV_PIX_FMT_0BGR, SDL_PIXELFORMAT_RGBX8888},   {AV_PIX_FMT_0RGB, SDL_PIXELFORMAT_BGRX8888},
    {AV_PIX_FMT_BGRA, SDL_PIXELFORMAT_ARGB8888},   {AV_PIX_FMT_ABGR, SDL_PIXELFORMAT_RGBA8888},
    {AV_PIX_FMT_RGBA, SDL_PIXELFORMAT_ABGR8888},   {AV_PIX_FMT_ARGB, SDL_PIXELFORMAT_BGRA8888},
    {AV_PIX_FMT_YUV420P, SDL_PIXELFORMAT_IYUV},    {AV_PIX_FMT_YUYV422, SDL_PIXELFORMAT_YUY2},
    {AV_PIX_FMT_UYVY422, SDL_PIXELFORMAT_UYVY},
};

bool initVideoSubsystem()
{
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    if (SDL_WasInit(SDL_INIT_VIDEO))
        return true;
    // The host owns the process's signals and its screen saver.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        av_log(nullptr, AV_LOG_ERROR, "SDL video: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

double pictureDuration(const VideoState* is, const PlayerFrame* from, const PlayerFrame* to)
{
    if (from->serial != to->serial)
        return 0.0;
    const double duration = to->pts - from->pts;
    if (std::isnan(duration) || duration <= 0 || duration > is->maxFrameDuration)
        return from->duration;
    return duration;
}

void updateExternalClockSpeed(VideoState* is)
{
    if ((is->videoStream >= 0 && is->videoq.packetCount() <= kExternalLowPackets)
        || (is->audioStream >= 0 && is->audioq.packetCount() <= kExternalLowPackets)) {
        is->extclk.setSpeed(FFMAX(kExternalSpeedMin, is->extclk.speed() - kExternalSpeedStep));
    } else if ((is->videoStream < 0 || is->videoq.packetCount() > kExternalHighPackets)
               && (is->audioStream < 0 || is->audioq.packetCount() > kExternalHighPackets)) {
        is->extclk.setSpeed(FFMIN(kExternalSpeedMax, is->extclk.speed() + kExternalSpeedStep));
    } else if (is->extclk.speed() != 1.0) {
        const double speed = is->extclk.speed();
        is->extclk.setSpeed(speed + kExternalSpeedStep * (1.0 - speed) / std::fabs(1.0 - speed));
    }
}

void calculateDisplayRect(SDL_Rect* rect, int x, int y, int width, int height, int pictureWidth, int pictureHeight,
                          AVRational sar)
{
    float aspect = (sar.num == 0 || av_q2d(sar) <= 0) ? 1.0f : float(av_q2d(sar));
    aspect *= float(pictureWidth) / float(pictureHeight);
    int h = height;
    int w = int(lrint(h * aspect)) & ~1;
    if (w > width) {
        w = width;
        h = int(lrint(w / aspect)) & ~1;
    }
    rect->x = x + (width - w) / 2;
    rect->y = y + (height - h) / 2;
    rect->w = FFMAX(w, 1);
    rect->h = FFMAX(h, 1);
}

Uint32 textureFormat(int format)
{
    for (const auto& entry : kTextureFormats)
        if (entry.format == format)
            return entry.texture;
    return SDL_PIXELFORMAT_UNKNOWN;
}

int reallocTexture(VideoState* is, SDL_Texture** texture, Uint32 format, int width, int height,
                   SDL_BlendMode blend, bool clear)
{
    Uint32 oldFormat = 0;
    int access = 0, oldWidth = 0, oldHeight = 0;
    if (*texture && SDL_QueryTexture(*texture, &oldFormat, &access, &oldWidth, &oldHeight) == 0
        && oldFormat == format && oldWidth == width && oldHeight == height)
        return 0;
    if (*texture)
        SDL_DestroyTexture(*texture);
    *texture = SDL_CreateTexture(is->renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!*texture)
        return -1;
    if (SDL_SetTextureBlendMode(*texture, blend) < 0)
        return -1;
    if (clear) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(*texture, nullptr, &pixels, &pitch) < 0)
            return -1;
        memset(pixels, 0, size_t(pitch) * height);
        SDL_UnlockTexture(*texture);
    }
    av_log(nullptr, AV_LOG_VERBOSE, "Created %dx%d texture with %s.\n", width, height, SDL_GetPixelFormatName(format));
    return 0;
}

int uploadTexture(VideoState* is, AVFrame* frame)
{
    const Uint32 format = textureFormat(frame->format);
    const bool hasAlpha = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGBA8888
        || format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_BGRA8888;
    const Uint32 textureFmt = format == SDL_PIXELFORMAT_UNKNOWN ? Uint32(SDL_PIXELFORMAT_ARGB8888) : format;
    const SDL_BlendMode blend =
        (format == SDL_PIXELFORMAT_UNKNOWN || hasAlpha) ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (reallocTexture(is, &is->vidTexture, textureFmt, frame->width, frame->height, blend, false) < 0)
        return -1;
    if (format == SDL_PIXELFORMAT_UNKNOWN) {
        is->imgConvertCtx = sws_getCachedContext(is->imgConvertCtx, frame->width, frame->height,
                                                 AVPixelFormat(frame->format), frame->width, frame->height,
                                                 AV_PIX_FMT_BGRA, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!is->imgConvertCtx) {
            av_log(nullptr, AV_LOG_FATAL, "Cannot initialize the conversion context\n");
            return -1;
        }
        uint8_t* pixels[4] = {};
        int pitch[4] = {};
        if (SDL_LockTexture(is->vidTexture, nullptr, reinterpret_cast<void**>(pixels), pitch) < 0)
            return -1;
        sws_scale(is->imgConvertCtx, frame->data, frame->linesize, 0, frame->height, pixels, pitch);
        SDL_UnlockTexture(is->vidTexture);
        return 0;
    }
    if (format == SDL_PIXELFORMAT_IYUV) {
        const int* l = frame->linesize;
        if (l[0] > 0 && l[1] > 0 && l[2] > 0)
            return SDL_UpdateYUVTexture(is->vidTexture, nullptr, frame->data[0], l[0], frame->data[1], l[1],
                                        frame->data[2], l[2]);
        if (l[0] < 0 && l[1] < 0 && l[2] < 0) {
            const int chromaRows = AV_CEIL_RSHIFT(frame->height, 1) - 1;
            return SDL_UpdateYUVTexture(is->vidTexture, nullptr, frame->data[0] + l[0] * (frame->height - 1), -l[0],
                                        frame->data[1] + l[1] * chromaRows, -l[1], frame->data[2] + l[2] * chromaRows,
                                        -l[2]);
        }
        av_log(nullptr, AV_LOG_ERROR, "Mixed negative and positive linesizes are not supported.\n");
        return -1;
    }
    if (frame->linesize[0] < 0)
        return SDL_UpdateTexture(is->vidTexture, nullptr, frame->data[0] + frame->linesize[0] * (frame->height - 1),
                                 -frame->linesize[0]);
    return SDL_UpdateTexture(is->vidTexture, nullptr, frame->data[0], frame->linesize[0]);
}

// The subtitle due with this picture, uploaded into the subtitle texture; null when none.
PlayerFrame* dueSubtitle(VideoState* is, const PlayerFrame* picture)
{
    if (!is->subtitleSt || is->subpq.remaining() <= 0)
        return nullptr;
    PlayerFrame* sp = is->subpq.peek();
    if (picture->pts < sp->pts + sp->sub.start_display_time / 1000.0)
        return nullptr;
    if (sp->uploaded)
        return sp;
    if (!sp->width || !sp->height) {
        sp->width = picture->width;
        sp->height = picture->height;
    }
    if (reallocTexture(is, &is->subTexture, SDL_PIXELFORMAT_ARGB8888, sp->width, sp->height, SDL_BLENDMODE_BLEND,
                       true)
        < 0)
        return nullptr;
    for (unsigned i = 0; i < sp->sub.num_rects; ++i) {
        AVSubtitleRect* sub = sp->sub.rects[i];
        sub->x = av_clip(sub->x, 0, sp->width);
        sub->y = av_clip(sub->y, 0, sp->height);
        sub->w = av_clip(sub->w, 0, sp->width - sub->x);
        sub->h = av_clip(sub->h, 0, sp->height - sub->y);
        if (sub->w <= 0 || sub->h <= 0)
            continue;
        is->subConvertCtx = sws_getCachedContext(is->subConvertCtx, sub->w, sub->h, AV_PIX_FMT_PAL8, sub->w, sub->h,
                                                 AV_PIX_FMT_BGRA, 0, nullptr, nullptr, nullptr);
        if (!is->subConvertCtx) {
            av_log(nullptr, AV_LOG_FATAL, "Cannot initialize the conversion context\n");
            return nullptr;
        }
        uint8_t* pixels[4] = {};
        int pitch[4] = {};
        const SDL_Rect area{sub->x, sub->y, sub->w, sub->h};
        if (SDL_LockTexture(is->subTexture, &area, reinterpret_cast<void**>(pixels), pitch) == 0) {
            sws_scale(is->subConvertCtx, sub->data, sub->linesize, 0, sub->h, pixels, pitch);
            SDL_UnlockTexture(is->subTexture);
        }
    }
    sp->uploaded = true;
    return sp;
}

void drawPicture(VideoState* is)
{
    PlayerFrame* vp = is->pictq.peekLast();
    PlayerFrame* sp = dueSubtitle(is, vp);
    SDL_Rect rect{};
    calculateDisplayRect(&rect, is->rectX, is->rectY, is->rectWidth, is->rectHeight, vp->width, vp->height, vp->sar);
    if (!vp->uploaded) {
        if (uploadTexture(is, vp->frame) < 0)
            return;
        vp->uploaded = true;
        vp->flipVertical = vp->frame->linesize[0] < 0;
    }
    SDL_RenderCopyEx(is->renderer, is->vidTexture, nullptr, &rect, 0, nullptr,
                     vp->flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    if (sp && is->subTexture)
        SDL_RenderCopy(is->renderer, is->subTexture, nullptr, &rect);
}

bool bindWindow(VideoState* is)
{
    if (!initVideoSubsystem()) {
        is->videoOpenResult = -1;
        return false;
    }
    is->sdlWindow = SDL_CreateWindowFrom(reinterpret_cast<const void*>(is->window));
    if (is->sdlWindow) {
        is->windowBindings++;
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        is->renderer = SDL_CreateRenderer(is->sdlWindow, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!is->renderer) {
            av_log(nullptr, AV_LOG_WARNING, "Failed to initialize a hardware accelerated renderer: %s\n",
                   SDL_GetError());
            is->renderer = SDL_CreateRenderer(is->sdlWindow, -1, 0);
        }
        if (is->renderer && SDL_GetRendererInfo(is->renderer, &is->rendererInfo) == 0)
            av_log(nullptr, AV_LOG_VERBOSE, "Initialized %s renderer.\n", is->rendererInfo.name);
    }
    if (!is->sdlWindow || !is->renderer || !is->rendererInfo.num_texture_formats) {
        av_log(nullptr, AV_LOG_FATAL, "Failed to create window or renderer: %s", SDL_GetError());
        is->videoOpenResult = -1;
        return false;
    }
    return true;
}

void videoDisplay(VideoState* is)
{
    if (!is->sdlWindow && is->videoOpenResult != -1 && !is->displayDisabled && !bindWindow(is))
        return;
    if (!is->renderer)
        return;
    SDL_SetRenderDrawColor(is->renderer, 0, 0, 0, 255);
    SDL_RenderClear(is->renderer);
    if (is->videoSt)
        drawPicture(is);
    SDL_RenderPresent(is->renderer);
}

void expireSubtitles(VideoState* is)
{
    while (is->subpq.remaining() > 0) {
        PlayerFrame* sp = is->subpq.peek();
        PlayerFrame* sp2 = is->subpq.remaining() > 1 ? is->subpq.peekNext() : nullptr;
        const double videoPts = is->vidclk.pts();
        if (sp->serial != is->subtitleq.serial() || videoPts > sp->pts + sp->sub.end_display_time / 1000.0
            || (sp2 && videoPts > sp2->pts + sp2->sub.start_display_time / 1000.0)) {
            if (sp->uploaded && is->subTexture) {
                for (unsigned i = 0; i < sp->sub.num_rects; ++i) {
                    const AVSubtitleRect* sub = sp->sub.rects[i];
                    const SDL_Rect area{sub->x, sub->y, sub->w, sub->h};
                    uint8_t* pixels = nullptr;
                    int pitch = 0;
                    if (!SDL_LockTexture(is->subTexture, &area, reinterpret_cast<void**>(&pixels), &pitch)) {
                        for (int j = 0; j < sub->h; ++j, pixels += pitch)
                            memset(pixels, 0, size_t(sub->w) << 2);
                        SDL_UnlockTexture(is->subTexture);
                    }
                }
            }
            is->subpq.next();
        } else {
            break;
        }
    }
}

} // namespace

double computeTargetDelay(VideoState* is, double delay)
{
    const double diff = is->vidclk.get() - masterClock(is);
    const double threshold = FFMAX(kSyncThresholdMin, FFMIN(kSyncThresholdMax, delay));
    if (!std::isnan(diff) && std::fabs(diff) < is->maxFrameDuration) {
        if (diff <= -threshold)
            delay = FFMAX(0, delay + diff);
        else if (diff >= threshold && delay > kFrameDuplicationThreshold)
            delay = delay + diff;
        else if (diff >= threshold)
            delay = 2 * delay;
    }
    is->lastAvDiff = -diff;
    av_log(nullptr, AV_LOG_TRACE, "video: delay=%0.3f A-V=%f\n", delay, -diff);
    return delay;
}

void videoRefresh(VideoState* is, double* remaining)
{
    if (!is->paused && !audioIsMaster(is) && is->realtime)
        updateExternalClockSpeed(is);

    if (is->videoSt) {
        for (;;) {
            if (is->pictq.remaining() == 0)
                break;
            PlayerFrame* lastvp = is->pictq.peekLast();
            PlayerFrame* vp = is->pictq.peek();
            if (vp->serial != is->videoq.serial()) {
                is->pictq.next();
                continue;
            }
            if (lastvp->serial != vp->serial)
                is->frameTimer = PlayerClock::now();
            if (is->paused)
                break;
            const double delay = computeTargetDelay(is, pictureDuration(is, lastvp, vp));
            const double time = PlayerClock::now();
            if (time < is->frameTimer + delay) {
                *remaining = FFMIN(is->frameTimer + delay - time, *remaining);
                break;
            }
            is->frameTimer += delay;
            if (delay > 0 && time - is->frameTimer > kSyncThresholdMax)
                is->frameTimer = time;
            SDL_LockMutex(is->pictq.mutex());
            if (!std::isnan(vp->pts)) {
                is->vidclk.set(vp->pts, vp->serial);
                is->extclk.syncTo(is->vidclk);
            }
            SDL_UnlockMutex(is->pictq.mutex());
            if (is->pictq.remaining() > 1) {
                PlayerFrame* nextvp = is->pictq.peekNext();
                const double duration = pictureDuration(is, vp, nextvp);
                if (!is->step && time > is->frameTimer + duration) {
                    is->pictq.next();
                    continue;
                }
            }
            if (is->subtitleSt)
                expireSubtitles(is);
            is->pictq.next();
            is->forceRefresh = 1;
            if (is->step && !is->paused)
                togglePauseLocked(is);
            break;
        }
    }
    if (!is->displayDisabled && is->forceRefresh && is->showVideo && is->pictq.hasShown())
        videoDisplay(is);
    is->forceRefresh = 0;
}

std::mutex& sdlVideoMutex()
{
    static std::mutex mutex;
    return mutex;
}

void releaseDisplay(VideoState* is)
{
    if (is->vidTexture)
        SDL_DestroyTexture(is->vidTexture);
    if (is->subTexture)
        SDL_DestroyTexture(is->subTexture);
    is->vidTexture = is->subTexture = nullptr;
    if (is->renderer)
        SDL_DestroyRenderer(is->renderer);
    is->renderer = nullptr;
    if (is->sdlWindow)
        SDL_DestroyWindow(is->sdlWindow);
    is->sdlWindow = nullptr;
}

} // namespace PlayerEngine
