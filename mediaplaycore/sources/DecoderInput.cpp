#include "sources/DecoderInput.h"

#include "engine/CThread.h"
#include "engine/PlayerCoreLog.h"
#include "sources/CQueue.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

SamplePtr takeDecoderInput(CQueue& input, AVPacket* kept, bool* hasKept, int32_t kind)
{
    if (*hasKept) {
        *hasKept = false;
        return CMediaSample::fromPacket(kept, kind);
    }
    return input.Pop();
}

int sendDecoderPacket(AVCodecContext* codec, CMediaSample& sample, AVPacket* kept, bool* hasKept)
{
    AVPacket* packet = sample.packet();
    const int sent = avcodec_send_packet(codec, packet && packet->data ? packet : nullptr);
    if (sent == AVERROR(EAGAIN)) {
        PlayerCoreLog::debugLog("Receive_frame and send_packet both returned EAGAIN, which is an API violation.\n");
        if (packet) {
            av_packet_move_ref(kept, packet);
            *hasKept = true;
        }
    }
    return sent;
}

void stopDecoderThread(CThread& thread, CQueue& input, CQueue* output)
{
    input.Abort();
    if (output)
        output->Abort();
    thread.Wait();
    input.Close();
    if (output)
        output->Close();
}
