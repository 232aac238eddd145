#pragma once
// Bounds every opener puts on what an input may claim, so a hostile header
// is refused before anything of its size is made: the number of streams, the
// picture size a decoder may take (the largest texture the renderer makes),
// and the time a blocking open or probe may take.
#include <cstdint>
#include <string>

struct AVCodecParameters;
struct AVFormatContext;

// The most streams an input may declare; FFmpeg stops reading a header that
// claims more, before any stream is probed.
constexpr int kMaxMediaStreams = 128;

// The time a local open and probe may take.
constexpr int kMediaOpenTimeLimitMs = 5000;

// avformat_find_stream_info with every stream's decoder bounded to the
// largest texture, so a picture header claiming more allocates nothing.
int probeMediaStreams(AVFormatContext* format);

// Why a video stream cannot be shown (no size known, or beyond the largest
// texture); empty when it can.
std::string videoSizeRefusal(const AVCodecParameters* parameters);

// Why a picture file of this size is not decoded; empty when it is. Pictures
// beyond the largest texture are decoded scaled down to fit, but not past a
// few textures' worth: a small file claiming a gigapixel would take that much
// memory before it is scaled.
std::string pictureSizeRefusal(int64_t width, int64_t height);

// The pixel bound handed to decoders as "max_pixels".
int64_t maxDecodedPixels();
