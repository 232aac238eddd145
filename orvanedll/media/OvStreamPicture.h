#pragma once
// A picture as Qt's data stream writes it (a flag, then PNG), read from data
// another process wrote: its size is read from the PNG header first, and a
// picture larger than the caller allows is refused without being decoded.
#include <QImage>

class QDataStream;

namespace OvStreamPicture {
// A null picture for the null flag. False, with the stream's status set, for
// damaged data or a picture of more than `maxBytes` at 32 bits per pixel.
bool read(QDataStream &stream, qint64 maxBytes, QImage *picture);
}
