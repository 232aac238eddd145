#pragma once
// UTF-16 units between the program's order and the big-endian order of the
// data stream. The names, keys and versions of a record are a few units
// long, for which Qt's swap (a call, set up for long runs) costs more than
// the swap: those are swapped here, four units a word, and longer runs go
// to Qt.
#include <QtEndian>
#include <QtGlobal>

#include <cstring>

class OvBigEndianUnits
{
public:
    // Runs up to this many units are swapped here.
    static constexpr int ShortUnits = 32;

    // `units` units from `from` to `to` with the bytes of each in the other
    // order (or as they are on a big-endian machine); either way round.
    static void swap(const void *from, int units, void *to)
    {
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        if (units <= ShortUnits) {
            const auto *in = static_cast<const unsigned char *>(from);
            auto *out = static_cast<unsigned char *>(to);
            int i = 0;
            for (; i + 4 <= units; i += 4) {
                quint64 word;
                std::memcpy(&word, in + 2 * i, 8);
                word = (word & 0x00FF00FF00FF00FFull) << 8 | (word >> 8 & 0x00FF00FF00FF00FFull);
                std::memcpy(out + 2 * i, &word, 8);
            }
            for (; i < units; ++i) {
                const unsigned char high = in[2 * i];
                out[2 * i] = in[2 * i + 1];
                out[2 * i + 1] = high;
            }
            return;
        }
#endif
        qToBigEndian<quint16>(from, units, to);
    }
};
