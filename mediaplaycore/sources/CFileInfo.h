#pragma once
// What a media file holds: container, duration and its video and audio
// streams, filled into the FILE_INFO record the main library reads.
#include "interfaces/FileInfo.h"

struct AVFormatContext;
struct AVStream;

class CFileInfo {
public:
    // Nonzero on success. A missing file leaves the record untouched.
    static int32_t GetFileInfo(const wchar_t* path, FILE_INFO* info);
};

// Fills the record from an open input. A stream FFmpeg has no decoder for is
// left out; the others are still listed.
bool fillFileInfo(AVFormatContext* format, FILE_INFO* info);
// The pixel aspect ratio of a video stream (1.0 when nothing tells otherwise).
float videoAspectRatio(AVFormatContext* format, AVStream* stream);
