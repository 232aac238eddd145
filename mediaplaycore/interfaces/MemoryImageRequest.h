#pragma once
// The record a pushed memory picture hands the host with every request for a
// picture (IVideoPlayerCallback::OnFileImageRequest). The source writes the
// time and whether it wants a whole picture; the host fills the rest. Fields
// the host does not touch keep their values from one request to the next.
#include <cstddef>
#include <cstdint>

struct MemoryImageRequest {
    int64_t time;              // ms: the time of the picture asked for
    int64_t duration;          // ms: how long the picture given is shown
    const uint8_t* data;       // first pixel (of the changed rectangle when there is one); null before each request
    int32_t width;             // the whole picture's size
    int32_t stride;            // bytes per row at data; 0 means width x bytes per pixel
    int32_t height;
    int32_t left;              // the changed rectangle within the picture; all zero for a whole picture
    int32_t top;
    int32_t right;
    int32_t bottom;
    int32_t colourType;        // HostColourType: 0 BGRX, 1 BGRA, 2 BGR24
    int32_t end;               // non-zero: the host has no more pictures
    int32_t fullPictureWanted; // 1 after a seek or before the first picture
};
static_assert(offsetof(MemoryImageRequest, data) == 16, "MemoryImageRequest layout");
static_assert(offsetof(MemoryImageRequest, colourType) == 52, "MemoryImageRequest layout");
static_assert(sizeof(MemoryImageRequest) == 64, "MemoryImageRequest is 64 bytes");
