#include "features/diagnostics/QSpyRecordReader.h"

#include <QDataStream>

QSpyRecordReader::Result QSpyRecordReader::readText(QDataStream &in, QString *text)
{
    quint32 bytes = 0;
    in >> bytes;
    if (in.status() != QDataStream::Ok)
        return Result::Incomplete;
    // All ones is the null string; otherwise UTF-16 units, so an even count.
    if (bytes == 0xffffffffu) {
        *text = QString();
        return Result::Record;
    }
    if (bytes > maxTextBytes || bytes % 2 != 0)
        return Result::Malformed;
    QByteArray data(int(bytes), Qt::Uninitialized);
    if (in.readRawData(data.data(), int(bytes)) != int(bytes))
        return Result::Incomplete;
    const int units = int(bytes / 2);
    QString decoded(units, Qt::Uninitialized);
    const auto *raw = reinterpret_cast<const uchar *>(data.constData());
    const bool bigEndian = in.byteOrder() == QDataStream::BigEndian;
    for (int i = 0; i < units; ++i) {
        const ushort high = raw[2 * i];
        const ushort low = raw[2 * i + 1];
        decoded[i] = QChar(bigEndian ? ushort(high << 8 | low) : ushort(low << 8 | high));
    }
    *text = decoded;
    return Result::Record;
}

QSpyRecordReader::Result QSpyRecordReader::read(QDataStream &in, QSpyRecord *record)
{
    *record = QSpyRecord();
    const Result tag = readText(in, &record->tag);
    if (tag != Result::Record || !record->isCapture())
        return tag;
    in >> record->captured;
    if (record->captured) {
        in >> record->position >> record->size;
        if (in.status() != QDataStream::Ok)
            return Result::Incomplete;
        for (QString &text : record->texts) {
            const Result read = readText(in, &text);
            if (read != Result::Record)
                return read;
        }
    }
    return in.status() == QDataStream::Ok ? Result::Record : Result::Incomplete;
}

void QSpyRecordReader::write(QDataStream &out, const QSpyRecord &record)
{
    out << record.tag;
    if (!record.isCapture())
        return;
    out << record.captured;
    if (record.captured)
        out << record.position << record.size << record.texts[0] << record.texts[1] << record.texts[2];
}
