#pragma once
// sws_scale converting a YUV 4:2:0 picture to BGRA of the same size (its
// unscaled fast path) into one destination kept for every call: the floor
// of what a player handing on BGRA pictures spends on each of them.
extern "C" {
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include "common/BenchFrames.h"

#include <cstdio>
#include <cstdlib>

class BenchSwsConversion {
public:
    BenchSwsConversion(int threads, int width = BenchFrames::kWidth, int height = BenchFrames::kHeight)
        : m_source(BenchFrames::patternFrame(AV_PIX_FMT_YUV420P, 0, width, height))
    {
        m_bgra->format = AV_PIX_FMT_BGRA;
        m_bgra->width = width;
        m_bgra->height = height;
        av_frame_get_buffer(m_bgra, 0);
        av_opt_set_int(m_sws, "srcw", width, 0);
        av_opt_set_int(m_sws, "srch", height, 0);
        av_opt_set_int(m_sws, "src_format", AV_PIX_FMT_YUV420P, 0);
        av_opt_set_int(m_sws, "dstw", width, 0);
        av_opt_set_int(m_sws, "dsth", height, 0);
        av_opt_set_int(m_sws, "dst_format", AV_PIX_FMT_BGRA, 0);
        av_opt_set_int(m_sws, "sws_flags", SWS_BILINEAR, 0);
        av_opt_set_int(m_sws, "threads", threads, 0);
        if (sws_init_context(m_sws, nullptr, nullptr) < 0) {
            std::fprintf(stderr, "sws_scale: the conversion context could not be made\n");
            std::exit(1);
        }
    }
    ~BenchSwsConversion()
    {
        sws_freeContext(m_sws);
        av_frame_free(&m_bgra);
        av_frame_free(&m_source);
    }
    BenchSwsConversion(const BenchSwsConversion&) = delete;
    BenchSwsConversion& operator=(const BenchSwsConversion&) = delete;

    void run() { sws_scale_frame(m_sws, m_bgra, m_source); }

private:
    SwsContext* m_sws = sws_alloc_context();
    AVFrame* m_source;
    AVFrame* m_bgra = av_frame_alloc();
};
