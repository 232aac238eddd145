#pragma once
// One hardware window of the W6 processor as the device takes it: 52 bytes,
// every int 32 bits little-endian, the signal flag one byte followed by
// three padding bytes.
#include <QByteArray>

#include <cstdint>

struct W6WindowRecord
{
    static constexpr int kSize = 52;

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    int32_t index = 0;
    int32_t cutLeft = 0;
    int32_t cutUp = 0;
    int32_t cutRight = 0;
    int32_t cutDown = 0;
    uint8_t signal = 0;
    int32_t alpha = 255;

    QByteArray toBytes() const;
    // False unless the bytes are exactly one record.
    static bool fromBytes(const QByteArray &bytes, W6WindowRecord &record);
};
