#pragma once
// Records exchanged between the main library and the player core. Their layout
// is shared by both sides; sizes that the other side relies on are asserted.
#include "comlite/OvWinRect.h"
#include "comlite/OvComTypes.h"

#include <cstddef>
#include <cstdint>

struct DPOINT {
    double x;
    double y;
};

// Four corners in the order top-left, top-right, bottom-left, bottom-right.
struct PointRect {
    DPOINT pt[4];
};
static_assert(sizeof(PointRect) == 64, "PointRect is 64 bytes");


// Picture adjustment of a render item (eleven floats, filled by the main library).
struct VIDEO_PROPERTY {
    float alpha;         // 0..1
    float brightness;    // -1..1, 0 unchanged
    float contrast;      // -1..1
    float saturation;    // -1..1
    float feather;       // 0..1 of the picture
    float reserved;      // not read by the drawing
    float cornerRounding;
    float clipLeft;      // source pixels cut from each side
    float clipRight;
    float clipTop;
    float clipBottom;
};
static_assert(sizeof(VIDEO_PROPERTY) == 44, "VIDEO_PROPERTY is eleven floats");

// Play timing of one media: 72 bytes, copied whole across the libraries.
struct PLAY_PROPERTY {
    int64_t offsettime;   // start on the owning item's time line (ms)
    int64_t starttime;    // time cut start within the media (ms)
    int64_t endtime;      // time cut end (ms)
    int64_t playtime;     // length of one pass (ms); negative = the media's own duration
    int32_t loop;
    int32_t inPlaylist;
    int32_t reserved;
    int32_t enableTimeCut;
    int32_t playMode;     // 0 endless, 1 play for playtime, 2 play playCount passes
    int64_t playCount;
    float fSpeed;
};
static_assert(sizeof(PLAY_PROPERTY) == 72, "PLAY_PROPERTY is 72 bytes");
static_assert(offsetof(PLAY_PROPERTY, loop) == 32 && offsetof(PLAY_PROPERTY, enableTimeCut) == 44
                  && offsetof(PLAY_PROPERTY, playMode) == 48 && offsetof(PLAY_PROPERTY, playCount) == 56
                  && offsetof(PLAY_PROPERTY, fSpeed) == 64,
              "PLAY_PROPERTY field offsets are shared with the main library");

// A picture handed in by the main library (BGRA, or 8 bytes per pixel for
// coordinate and deformation maps). dataSize, when not 0, is the number of
// bytes readable at data; the receivers never read beyond it.
struct MEMORY_IMAGE_INFO {
    int32_t format;
    int32_t dataSize;
    const uint8_t* data;
    int32_t width;
    int32_t height;
};

// The frame settings of an editor frame (seven 32-bit fields).
struct FRAME_PROPERTY {
    uint32_t borderColor;  // ARGB
    int32_t borderWidth;
    int32_t frameModel;    // tagEFrameModel: 1 outline, 2 dotted, 3 and 4 filled
    float rotation;        // degrees
    int32_t handleFlags;
    int32_t order;
    int32_t activeHandle;
};
static_assert(sizeof(FRAME_PROPERTY) == 28, "FRAME_PROPERTY is seven 32-bit fields");

enum tagEFrameModel : int32_t {
    FRAME_MODEL_OUTLINE = 1,
    FRAME_MODEL_DOTTED = 2,
    FRAME_MODEL_FILLED = 3,
    FRAME_MODEL_FILLED2 = 4,
};

// Display adapter description; the caller frees both strings.
struct ADAPTER_INFO {
    BSTR description;
    BSTR deviceId;
    int32_t displayWidth;
    int32_t displayHeight;
    int32_t maxTextureWidth;
    int32_t maxTextureHeight;
    int32_t refreshRate;
};

enum PLAYER_STATE : int32_t {
    PS_READY = 0,
    PS_OPENING = 1,
    PS_OPENED = 2,
    PS_OPEN_FAILED = 3,
    PS_BUFFERING = 4,
    PS_SEEKING = 5,
    PS_SEEK_COMPLETE = 6,
    PS_PAUSING = 7,
    PS_PAUSED = 8,
    PS_PLAYING = 9,
    PS_LOOPED = 10,
    PS_PLAY_COMPLETE = 11,
    PS_STOPING = 12,
    PS_STOPED = 13,
    PS_CLOSING = 14,
    PS_CLOSED = 15,
};

// Display name of a PLAYER_STATE value ("Playing", ...; "Unknown" otherwise).
const char* PlayerStateName(int32_t state);

// Kinds of the status event record (which kind of object an event concerns).
enum PlayStatusKind : int32_t {
    STATUS_KIND_PLAYLIST = 0,  // value points to a PLAYLIST_EVENT_DETAIL
    STATUS_KIND_FILE = 1,
    STATUS_KIND_PROGRAM = 2,
    STATUS_KIND_CLOCK = 3,
    STATUS_KIND_RENDER_ITEM = 4,
    STATUS_KIND_ENCODING = 5,
    STATUS_KIND_STREAM_OUTPUT = 6,
};

// Codes of an encode (kind STATUS_KIND_ENCODING): its progress in percent
// (value), and its end.
constexpr int32_t STATUS_ENCODE_PROGRESS = 21;
constexpr int32_t STATUS_ENCODE_ENDED = 22;
// Status code posted when a render item is destroyed.
constexpr int32_t STATUS_RENDER_ITEM_DESTROYED = 23;
// Codes of a pushed network stream (kind STATUS_KIND_STREAM_OUTPUT, value the
// output): a failed push will be retried, the push is back after a failure,
// the push has ended (retries used up or the output stopped).
constexpr int32_t STATUS_STREAM_RETRYING = 24;
constexpr int32_t STATUS_STREAM_RECOVERED = 25;
constexpr int32_t STATUS_STREAM_ENDED = 26;

// One play-status event, delivered to the host callback in posting order.
struct PLAY_STATUS_EVENT {
    int32_t code;   // PLAYER_STATE, or an engine code 16..23
    int32_t kind;   // PlayStatusKind
    int64_t value;  // the object pointer for kinds 1, 2 and 4; a time or percentage otherwise
    int64_t extra;
};
static_assert(sizeof(PLAY_STATUS_EVENT) == 24, "status record is 24 bytes");

// What a play-list event is about; owned by the poster and valid only during
// the callback.
struct PLAYLIST_EVENT_DETAIL {
    int32_t code;       // the event's code
    void* playList;     // the play list (an IOrvanePlaylist for the host)
    int32_t key;        // the file key the code concerns, 0 when none
};
static_assert(sizeof(PLAYLIST_EVENT_DETAIL) == 24, "play-list event detail is 24 bytes");

// Volume in percent; -1 leaves the volume unchanged.
using AUDIO_PROPERTY = int32_t;

enum tagEncodeType : int32_t {
    ENCODE_TYPE_LIVE = 0,
    ENCODE_TYPE_OFFLINE = 1,
};

enum tagVideoPreviewMode : int32_t {
    PREVIEW_MODE_MEDIA = 0,
    PREVIEW_MODE_DEFAULT_PICTURE = 1,
    PREVIEW_MODE_CUSTOM_PICTURE = 2,
};

// Media information filled by GetFileInfo; defined with the media information code.
struct FILE_INFO;
