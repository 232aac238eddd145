#pragma once
// What the video and the audio decoder do alike with their input: take the
// packet the codec refused last time or the next sample of the queue, send a
// packet (an end marker's empty packet drains the codec), and stop their
// thread with both queues released.
#include "sources/CMediaSample.h"

struct AVCodecContext;
struct AVPacket;
class CQueue;
class CThread;

// The kept packet when there is one, else the next sample (blocking); null when aborted.
SamplePtr takeDecoderInput(CQueue& input, AVPacket* kept, bool* hasKept, int32_t kind);
// Sends the sample's packet; a packet the codec refuses with EAGAIN is kept
// for the next pass. Answers the codec's result.
int sendDecoderPacket(AVCodecContext* codec, CMediaSample& sample, AVPacket* kept, bool* hasKept);
// Wakes a thread blocked on either queue, waits for it, then frees both queues' samples.
void stopDecoderThread(CThread& thread, CQueue& input, CQueue* output);
