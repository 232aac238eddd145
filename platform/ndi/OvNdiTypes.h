#pragma once
// The records the NDI send and receive functions exchange, as the player core uses
// them: sources by name and network address, received video, audio and
// metadata frames, and the receiver's settings. Timecodes count 100 ns.
#include <cstdint>

constexpr uint32_t OvNdiFourCC(char a, char b, char c, char d)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(a)) | static_cast<uint32_t>(static_cast<uint8_t>(b)) << 8
        | static_cast<uint32_t>(static_cast<uint8_t>(c)) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(d)) << 24;
}

enum NDIlib_FourCC_video_type_e : uint32_t {
    NDIlib_FourCC_type_UYVY = OvNdiFourCC('U', 'Y', 'V', 'Y'),
    NDIlib_FourCC_type_UYVA = OvNdiFourCC('U', 'Y', 'V', 'A'),  // UYVY followed by an alpha plane
    NDIlib_FourCC_type_BGRA = OvNdiFourCC('B', 'G', 'R', 'A'),
    NDIlib_FourCC_type_BGRX = OvNdiFourCC('B', 'G', 'R', 'X'),
    NDIlib_FourCC_type_RGBA = OvNdiFourCC('R', 'G', 'B', 'A'),
    NDIlib_FourCC_type_RGBX = OvNdiFourCC('R', 'G', 'B', 'X'),
};

enum NDIlib_frame_type_e : int32_t {
    NDIlib_frame_type_none = 0,
    NDIlib_frame_type_video = 1,
    NDIlib_frame_type_audio = 2,
    NDIlib_frame_type_metadata = 3,
    NDIlib_frame_type_error = 4,
    NDIlib_frame_type_status_change = 100,
};

enum NDIlib_frame_format_type_e : int32_t {
    NDIlib_frame_format_type_progressive = 1,
    NDIlib_frame_format_type_interleaved = 0,
};

// Receiver colour formats and bandwidths as the receive call takes them.
constexpr int32_t NDIlib_recv_color_format_UYVY_RGBA = 3;
constexpr int32_t NDIlib_recv_bandwidth_highest = 100;

struct NDIlib_source_t {
    const char* p_ndi_name = nullptr;
    const char* p_url_address = nullptr;
};

struct NDIlib_find_create_t {
    bool show_local_sources = true;
    const char* p_groups = nullptr;
    const char* p_extra_ips = nullptr;
};

struct NDIlib_recv_create_t {
    NDIlib_source_t source_to_connect_to;
    int32_t color_format = NDIlib_recv_color_format_UYVY_RGBA;
    int32_t bandwidth = NDIlib_recv_bandwidth_highest;
    bool allow_video_fields = true;
    const char* p_ndi_recv_name = nullptr;
};

struct NDIlib_tally_t {
    bool on_program = false;
    bool on_preview = false;
};

struct NDIlib_video_frame_v2_t {
    int32_t xres = 0;
    int32_t yres = 0;
    uint32_t FourCC = NDIlib_FourCC_type_UYVY;
    int32_t frame_rate_N = 30000;
    int32_t frame_rate_D = 1001;
    float picture_aspect_ratio = 0;  // 0: square pixels
    int32_t frame_format_type = NDIlib_frame_format_type_progressive;
    int64_t timecode = 0;
    uint8_t* p_data = nullptr;
    int32_t line_stride_in_bytes = 0;
};

// Floating-point audio, one plane per channel.
struct NDIlib_audio_frame_v2_t {
    int32_t sample_rate = 48000;
    int32_t no_channels = 2;
    int32_t no_samples = 0;
    int64_t timecode = 0;
    float* p_data = nullptr;
    int32_t channel_stride_in_bytes = 0;
};

struct NDIlib_audio_frame_interleaved_16s_t {
    int32_t sample_rate = 48000;
    int32_t no_channels = 2;
    int32_t no_samples = 0;
    int64_t timecode = 0;
    int32_t reference_level = 0;  // dB of headroom above full scale
    int16_t* p_data = nullptr;
};

struct NDIlib_metadata_frame_t {
    int32_t length = 0;
    int64_t timecode = 0;
    char* p_data = nullptr;
};

// A sender publishes a source under its name; with clock_video the video send
// call paces itself to the frame's rate.
struct NDIlib_send_create_t {
    const char* p_ndi_name = nullptr;
    const char* p_groups = nullptr;
    bool clock_video = true;
    bool clock_audio = true;
};

struct OvNdiFinder;
struct OvNdiReceiver;
struct OvNdiSender;
using NDIlib_find_instance_t = OvNdiFinder*;
using NDIlib_recv_instance_t = OvNdiReceiver*;
using NDIlib_send_instance_t = OvNdiSender*;
