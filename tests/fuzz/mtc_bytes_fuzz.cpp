// Fuzz target: the bytes a MIDI input port delivers to its time-code
// decoder, fed in runs whose lengths the input's first byte picks. A frame
// or full-frame time reported as valid is a valid time code, a quarter
// position reported as valid counts at most 119 quarter frames, every kind
// is one of the decoder's, and a valid time written as a full-frame message
// and as eight quarter frames reads back as itself.
#include "control/external/OvMtcDecoder.h"

#include "OvFuzzQt.h"

namespace {

void requireRoundTrip(const MTCPacket &time)
{
    OvMtcDecoder full;
    full.feed(OvMtcDecoder::mtcFullFrame(time));
    OvFuzz::require(full.isValid() && full.resultKind() == MTC_FullFrame && full.currentTime() == time);
    OvMtcDecoder quarters;
    for (int piece = 0; piece < 8; ++piece)
        quarters.feed(OvMtcDecoder::mtcQuarterFrame(time, piece));
    OvFuzz::require(quarters.resultKind() == MTC_FrameTime && quarters.currentTime() == time);
}

void requireSound(OvMtcDecoder &decoder)
{
    const int kind = decoder.resultKind();
    OvFuzz::require(kind >= MTC_None && kind <= MTC_Reset);
    if (!decoder.isValid())
        return;
    OvFuzz::require(kind != MTC_None);
    if (kind == MTC_FrameTime || kind == MTC_FullFrame) {
        OvFuzz::require(decoder.currentTime().isValid());
        requireRoundTrip(decoder.currentTime());
    }
    if (kind == MTC_QuarterFramePosition)
        OvFuzz::require(decoder.quarterPosition().isValidQuarterFrame());
    decoder.clearValid();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const int run = 1 + data[0] % 12;
    OvMtcDecoder decoder;
    for (size_t at = 1; at < size; at += run) {
        const int count = int(std::min<size_t>(run, size - at));
        decoder.feed(reinterpret_cast<const char *>(data + at), count);
        requireSound(decoder);
    }
    return 0;
}
