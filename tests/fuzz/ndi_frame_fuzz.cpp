// Fuzzes the NDI input format with arbitrary received frames: the input is a
// list of frame descriptions (type, sizes, pixel layout, channel counts,
// timecodes) pushed through the loopback backend, then read as packets.
#include "ndi/OvNdiApi.h"
#include "ndi/OvNdiLoopback.h"
#include "sources/NdiInputFormat.h"

extern "C" {
#include <libavformat/avformat.h>
#include <libavutil/log.h>
}

#include <cstring>
#include <vector>

namespace {
struct Reader {
    const uint8_t* data;
    size_t size;
    size_t at = 0;
    template <class T>
    T take()
    {
        T value{};
        if (at + sizeof value <= size) {
            std::memcpy(&value, data + at, sizeof value);
            at += sizeof value;
        } else {
            at = size;
        }
        return value;
    }
};

const uint32_t kLayouts[] = {NDIlib_FourCC_type_UYVY, NDIlib_FourCC_type_UYVA, NDIlib_FourCC_type_BGRA,
                             NDIlib_FourCC_type_BGRX, NDIlib_FourCC_type_RGBA, NDIlib_FourCC_type_RGBX, 0x3231564e};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    av_log_set_level(AV_LOG_QUIET);
    static OvNdiLoopback loopback;
    // Every frame is queued before the first read: an emptied source has
    // nothing to wait for (a 40 ms capture wait per input was most of the time).
    loopback.setWaitLimit(0);
    OvNdiBackend::install(&loopback);
    loopback.withdraw("FUZZ");
    loopback.publish("FUZZ", "127.0.0.1");
    Reader in{data, size};
    std::vector<uint8_t> pixels;
    std::vector<float> sound;
    for (int frame = 0; frame < 8 && in.at < in.size; ++frame) {
        const uint8_t type = in.take<uint8_t>() % 4;
        if (type == 0) {
            NDIlib_video_frame_v2_t video;
            video.xres = in.take<uint16_t>() % 512;
            video.yres = in.take<uint16_t>() % 512;
            video.FourCC = kLayouts[in.take<uint8_t>() % 7];
            video.line_stride_in_bytes = in.take<uint16_t>() % 4096;
            video.frame_rate_N = in.take<int32_t>();
            video.frame_rate_D = in.take<int32_t>();
            video.picture_aspect_ratio = in.take<float>();
            video.frame_format_type = in.take<uint8_t>() % 2;
            video.timecode = in.take<int64_t>();
            pixels.assign(static_cast<size_t>(video.yres) * video.line_stride_in_bytes + 1, 0x10);
            video.p_data = pixels.data();
            loopback.pushVideo("FUZZ", video);
        } else if (type == 1) {
            NDIlib_audio_frame_v2_t audio;
            audio.no_channels = in.take<uint8_t>() % 17;
            audio.no_samples = in.take<uint16_t>() % 4096;
            audio.sample_rate = in.take<int32_t>();
            audio.timecode = in.take<int64_t>();
            sound.assign(static_cast<size_t>(audio.no_channels) * audio.no_samples + 1, in.take<float>());
            audio.p_data = sound.data();
            audio.channel_stride_in_bytes = audio.no_samples * static_cast<int32_t>(sizeof(float));
            loopback.pushAudio("FUZZ", audio);
        } else if (type == 2) {
            loopback.pushMetadata("FUZZ", "<x/>", in.take<int64_t>());
        } else {
            loopback.pushError("FUZZ");
        }
    }
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "ndi_name", "FUZZ", 0);
    av_dict_set(&options, "ndi_ip_address", "127.0.0.1", 0);
    if (avformat_open_input(&format, "FUZZ", NdiInputFormat(), &options) == 0) {
        AVPacket* packet = av_packet_alloc();
        for (int read = 0; read < 16; ++read) {
            const int result = av_read_frame(format, packet);
            av_packet_unref(packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR(EIO))
                break;
        }
        av_packet_free(&packet);
        avformat_close_input(&format);
    }
    av_dict_free(&options);
    return 0;
}
