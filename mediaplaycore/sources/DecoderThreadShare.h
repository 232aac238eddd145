#pragma once
// How many threads a software video decoder gets. Every frame thread holds a
// picture in flight and a copy of the decoding context (about 6 MB at
// full HD), and threads beyond the processors decode nothing faster; so the
// software decoders open at once share the processors instead of each taking
// them all: nine layers on eight processors would otherwise run 81 threads
// and hold 81 pictures more than they need. Frame threading itself costs
// CPU (a full-HD H.264 frame takes about a quarter more CPU decoded on two or
// three frame threads than on one), so once there are at least as many
// decoders as one decoder alone would get threads, the processors are kept
// busy by the decoders themselves and each decodes on its own thread.
// A heavy stream alone keeps its whole share, though decoding flat out it
// spends less on fewer threads: played in real time, a 4K stream costs the
// same CPU on two, three or five threads, and each thread is a claim on the
// processors when other programs want them too. On four processors beside
// sixteen busy programs five threads kept every picture in time, four and
// three did not (videorender_bench realtime).
#include <atomic>

class DecoderThreadShare {
public:
    // No decoder gets more than FFmpeg's own automatic choice allows.
    static constexpr int kMaxThreads = 16;
    // Threads for a decoder opened while `others` software decoders are open
    // on `processors` processors: one more than the processors when alone
    // (as FFmpeg chooses), an even part of that (rounded up) when sharing,
    // one when the decoders are at least that many.
    static int threadsFor(int processors, int others);

    // Counts this decoder among the open ones until released (or destroyed);
    // the threads it should open with.
    int take();
    void release();
    // The threads this decoder's share comes to with the decoders open now.
    int share() const;
    // Software decoders open in the process.
    static int openDecoders();

    DecoderThreadShare() = default;
    ~DecoderThreadShare() { release(); }
    DecoderThreadShare(const DecoderThreadShare&) = delete;
    DecoderThreadShare& operator=(const DecoderThreadShare&) = delete;

private:
    static std::atomic<int> s_open;
    bool m_taken = false;
};
