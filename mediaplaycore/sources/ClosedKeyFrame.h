#pragma once
// Tells whether a compressed video packet starts a closed group of pictures:
// nothing decoded from it on, in decoding or display order, refers to a
// picture before it. Only there may a decoder be closed and opened afresh
// without losing a picture (an open group's leading pictures refer back to
// the group before). Known for H.264 and HEVC (an IDR picture) and for
// intra-only codecs; for any other codec the answer is always no.
#include <cstdint>

extern "C" {
#include <libavcodec/codec_id.h>
}

class ClosedKeyFrame {
public:
    // The codec's packets can be told apart at all.
    static bool recognises(AVCodecID codec);
    // `extraData` is the stream's decoder configuration (avcC / hvcC with
    // length-prefixed units, or start-code units); `data` the packet's bytes.
    static bool startsClosedGroup(AVCodecID codec, const uint8_t* extraData, int extraSize, const uint8_t* data,
                                  int size);

private:
    // Size of the units' length prefix, or 0 for start-code units.
    static int lengthPrefixSize(AVCodecID codec, const uint8_t* extraData, int extraSize);
    static bool isIdrUnit(AVCodecID codec, uint8_t firstByte);
    static bool anyIdrInPrefixedUnits(AVCodecID codec, int prefixSize, const uint8_t* data, int size);
    static bool anyIdrInStartCodeUnits(AVCodecID codec, const uint8_t* data, int size);
};
