#pragma once
// zlib's CRC-32 (IEEE 802.3, reflected, initial value and result inverted).
// Large blocks are folded 64 bytes at a time with carry-less multiplies
// (PCLMULQDQ) where the processor has them, several times faster than zlib's
// tables; zlib itself writes the ends and stays the reference.
#include <QtGlobal>

class OvCrc32
{
public:
    static quint32 of(const char *bytes, qint64 length);
};
