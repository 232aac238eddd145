#pragma once
// The media-information record that GetFileInfo fills for the main library:
// container, duration and up to sixteen video and sixteen audio streams. Its
// layout is shared with the main library; whoever receives a record frees its
// texts (FreeFileInfoTexts does exactly that).
#include "comlite/OvBstr.h"
#include "comlite/OvComTypes.h"

#include <cstddef>
#include <cstdint>

constexpr int kFileInfoMaxStreams = 16;

struct FILE_VIDEO_INFO {
    int32_t width;
    int32_t height;
    float frameRate;        // the stream's average frame rate
    float pixelAspect;      // pixel aspect ratio
    BSTR codec;             // the decoder's long name
    BSTR pixelFormat;
    BSTR reserved;          // not filled
    int32_t streamIndex;
};
static_assert(sizeof(FILE_VIDEO_INFO) == 48, "video entry is 48 bytes");

struct FILE_AUDIO_INFO {
    int32_t channels;
    int32_t sampleRate;
    int32_t bitsPerSample;
    BSTR codec;
    BSTR sampleFormat;
    BSTR reserved;          // not filled
    BSTR language;          // the stream's "language" metadata; null when absent
    int32_t streamIndex;
};
static_assert(sizeof(FILE_AUDIO_INFO) == 56, "audio entry is 56 bytes");

struct FILE_INFO {
    BSTR fileName;
    BSTR container;         // long name of the input format
    int64_t duration;       // ms; for a picture folder the number of pictures
    FILE_VIDEO_INFO video[kFileInfoMaxStreams];
    int32_t videoCount;
    FILE_AUDIO_INFO audio[kFileInfoMaxStreams];
    int32_t audioCount;
};
static_assert(offsetof(FILE_INFO, duration) == 16, "FILE_INFO layout");
static_assert(offsetof(FILE_INFO, video) == 24, "FILE_INFO layout");
static_assert(offsetof(FILE_INFO, videoCount) == 792, "FILE_INFO layout");
static_assert(offsetof(FILE_INFO, audio) == 800, "FILE_INFO layout");
static_assert(offsetof(FILE_INFO, audioCount) == 1696, "FILE_INFO layout");
// Callers reserve and zero 1,704 bytes; 1,700 are used.
static_assert(sizeof(FILE_INFO) == 1704, "FILE_INFO is reserved as 1,704 bytes");

// Frees every text of the record and sets it to null.
inline void FreeFileInfoTexts(FILE_INFO* info)
{
    if (!info)
        return;
    auto release = [](BSTR& text) {
        SysFreeString(text);
        text = nullptr;
    };
    release(info->fileName);
    release(info->container);
    for (FILE_VIDEO_INFO& v : info->video) {
        release(v.codec);
        release(v.pixelFormat);
        release(v.reserved);
    }
    for (FILE_AUDIO_INFO& a : info->audio) {
        release(a.codec);
        release(a.sampleFormat);
        release(a.reserved);
        release(a.language);
    }
}
