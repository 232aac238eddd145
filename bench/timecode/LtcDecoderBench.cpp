// Ten minutes of 25 fps LTC from 00:00:00:00, written by libltc's encoder
// as 8-bit unsigned stereo at 44,100 Hz (time code on the left channel,
// silence on the right), decoded by the LTC input's decoder reading the left
// channel as its worker does, beside libltc's decoder (the anchor) on the
// same samples in the same run. Both must report the same frames; prints
// samples per second of each and their ratio, the middle of three rounds.
#include "common/BenchStats.h"

#include "control/external/LtcDecoder.h"

#include <ltc.h>

#include <QElapsedTimer>

#include <cstdio>
#include <vector>

namespace {

constexpr int sampleRate = 44100;
constexpr int fps = 25;
constexpr int minutes = 10;
constexpr int rounds = 3;

struct Frame
{
    int hour, minute, second, frame;
    bool operator==(const Frame &o) const
    {
        return hour == o.hour && minute == o.minute && second == o.second && frame == o.frame;
    }
};

std::vector<unsigned char> interleavedLtc()
{
    LTCEncoder *encoder = ltc_encoder_create(sampleRate, fps, LTC_TV_625_50, 0);
    SMPTETimecode start{};
    ltc_encoder_set_timecode(encoder, &start);
    ltc_encoder_set_volume(encoder, -6.0);
    std::vector<unsigned char> stereo;
    std::vector<ltcsnd_sample_t> frame(ltc_encoder_get_buffersize(encoder));
    for (int i = 0; i < minutes * 60 * fps; ++i) {
        ltc_encoder_encode_frame(encoder);
        const int length = ltc_encoder_copy_buffer(encoder, frame.data());
        for (int s = 0; s < length; ++s) {
            stereo.push_back(frame[s]);
            stereo.push_back(128);
        }
        ltc_encoder_inc_timecode(encoder);
    }
    ltc_encoder_free(encoder);
    return stereo;
}

// As the worker reads the left channel: every other byte.
std::vector<Frame> ours(const std::vector<unsigned char> &stereo)
{
    std::vector<Frame> frames;
    frames.reserve(minutes * 60 * fps);
    LtcDecoder decoder;
    for (size_t i = 0; i < stereo.size(); i += 2) {
        decoder.feedSample(stereo[i]);
        if (decoder.frameReady()) {
            const TCPacket p = decoder.packet();
            frames.push_back({p.hour, p.minute, p.second, p.frame});
            decoder.takeFrame();
        }
    }
    return frames;
}

// libltc reads mono samples: the left channel taken out beforehand, as a
// caller of it would hand it the channel.
std::vector<Frame> libltcs(const std::vector<unsigned char> &left)
{
    std::vector<Frame> frames;
    frames.reserve(minutes * 60 * fps);
    LTCDecoder *decoder = ltc_decoder_create(sampleRate / fps, 32);
    constexpr size_t block = 1323;
    LTCFrameExt frame;
    for (size_t at = 0; at < left.size(); at += block) {
        const size_t count = std::min(block, left.size() - at);
        ltc_decoder_write(decoder, const_cast<ltcsnd_sample_t *>(left.data() + at), count, ltc_off_t(at));
        while (ltc_decoder_read(decoder, &frame)) {
            SMPTETimecode time;
            ltc_frame_to_time(&time, &frame.ltc, 0);
            frames.push_back({time.hours, time.mins, time.secs, time.frame});
        }
    }
    ltc_decoder_free(decoder);
    return frames;
}

template <class Decode, class Input>
double samplesPerSecond(Decode decode, const Input &input, size_t samples, std::vector<Frame> &frames)
{
    QElapsedTimer clock;
    clock.start();
    frames = decode(input);
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    return double(samples) / seconds;
}

} // namespace

int main()
{
    const std::vector<unsigned char> stereo = interleavedLtc();
    std::vector<unsigned char> left;
    left.reserve(stereo.size() / 2);
    for (size_t i = 0; i < stereo.size(); i += 2)
        left.push_back(stereo[i]);
    const size_t samples = left.size();
    std::vector<double> ourRates, anchorRates;
    std::vector<Frame> ourFrames, anchorFrames;
    for (int round = 0; round < rounds; ++round) {
        ourRates.push_back(samplesPerSecond(ours, stereo, samples, ourFrames));
        anchorRates.push_back(samplesPerSecond(libltcs, left, samples, anchorFrames));
    }
    // Ours reports a frame once the edge after its last bit is seen, libltc
    // from the first frame on: the frames ours reports must be libltc's.
    size_t offset = 0;
    while (offset < anchorFrames.size() && !ourFrames.empty() && !(anchorFrames[offset] == ourFrames.front()))
        ++offset;
    bool same = !ourFrames.empty() && offset + ourFrames.size() <= anchorFrames.size();
    for (size_t i = 0; same && i < ourFrames.size(); ++i)
        same = ourFrames[i] == anchorFrames[offset + i];
    const double ourRate = BenchStats::median(ourRates);
    const double anchorRate = BenchStats::median(anchorRates);
    std::printf("LTC samples decoded: %zu (%d min at %d fps, %d Hz)\n", samples, minutes, fps, sampleRate);
    std::printf("frames: LtcDecoder %zu, libltc %zu, same frames: %s\n", ourFrames.size(), anchorFrames.size(),
                same ? "yes" : "NO");
    std::printf("LtcDecoder %.0f samples/s, libltc %.0f samples/s, ratio %.2f (goal >= 0.5)\n", ourRate, anchorRate,
                ourRate / anchorRate);
    return same ? 0 : 1;
}
