#include "media/OvRovivizeRoreParam.h"

namespace RovivizeRore {

namespace {
constexpr quint32 paramMagic = 0x4f565752; // "OVWR"
constexpr quint16 paramVersion = 1;
}

bool OvRovivizeRoreParam::operator==(const OvRovivizeRoreParam &other) const
{
    return font == other.font && textColor == other.textColor && backColor == other.backColor
        && size == other.size && text == other.text && fadeSteps == other.fadeSteps;
}

QDataStream &operator<<(QDataStream &stream, const OvRovivizeRoreParam &param)
{
    stream.setVersion(QDataStream::Qt_5_12);
    stream << paramMagic << paramVersion << param.font << param.textColor << param.backColor << param.size
           << param.text << param.fadeSteps;
    return stream;
}

// Some stored fonts and colours read into values that write differently
// (sizes and styles Qt normalises): such a value is refused, so what is read
// is always what the project will store again.
template <typename Value>
static bool roundTrips(const Value &value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_12);
    out << value;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_12);
    Value again;
    in >> again;
    return in.status() == QDataStream::Ok && again == value;
}

QDataStream &operator>>(QDataStream &stream, OvRovivizeRoreParam &param)
{
    stream.setVersion(QDataStream::Qt_5_12);
    quint32 magic = 0;
    quint16 version = 0;
    stream >> magic >> version;
    if (stream.status() != QDataStream::Ok || magic != paramMagic || version != paramVersion) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    OvRovivizeRoreParam read;
    stream >> read.font >> read.textColor >> read.backColor >> read.size >> read.text >> read.fadeSteps;
    const bool sane = read.size.width() > 0 && read.size.height() > 0
        && read.size.width() <= OvRovivizeRoreParam::maxSide && read.size.height() <= OvRovivizeRoreParam::maxSide
        && read.text.size() <= OvRovivizeRoreParam::maxTextLength && read.fadeSteps >= 1 && read.fadeSteps <= 10000
        && roundTrips(read.font) && roundTrips(read.textColor) && roundTrips(read.backColor);
    if (stream.status() != QDataStream::Ok || !sane) {
        stream.setStatus(QDataStream::ReadCorruptData);
        return stream;
    }
    param = read;
    return stream;
}

} // namespace RovivizeRore
