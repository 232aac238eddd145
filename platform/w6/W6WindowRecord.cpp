#include "w6/W6WindowRecord.h"

#include <QtEndian>

namespace {

void putInt(QByteArray &bytes, int at, int32_t value)
{
    qToLittleEndian<qint32>(value, bytes.data() + at);
}

int32_t intAt(const QByteArray &bytes, int at)
{
    return qFromLittleEndian<qint32>(bytes.constData() + at);
}

} // namespace

QByteArray W6WindowRecord::toBytes() const
{
    QByteArray bytes(kSize, '\0');
    const int32_t ints[] = {left, top, right, bottom, sourceWidth, sourceHeight, index,
                            cutLeft, cutUp, cutRight, cutDown};
    int at = 0;
    for (int32_t value : ints) {
        putInt(bytes, at, value);
        at += 4;
    }
    bytes[at] = char(signal);   // then three padding bytes
    putInt(bytes, at + 4, alpha);
    return bytes;
}

bool W6WindowRecord::fromBytes(const QByteArray &bytes, W6WindowRecord &record)
{
    if (bytes.size() != kSize)
        return false;
    int32_t *ints[] = {&record.left, &record.top, &record.right, &record.bottom, &record.sourceWidth,
                       &record.sourceHeight, &record.index, &record.cutLeft, &record.cutUp, &record.cutRight,
                       &record.cutDown};
    int at = 0;
    for (int32_t *value : ints) {
        *value = intAt(bytes, at);
        at += 4;
    }
    record.signal = uint8_t(bytes[at]);
    record.alpha = intAt(bytes, at + 4);
    return true;
}
