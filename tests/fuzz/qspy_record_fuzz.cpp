// Fuzz target: the records an inspector client sends the widget inspector
// (a QDataStream of a tag and, for "capture", a bool, a corner, a size and
// three texts). Reading as the inspector does, inside transactions, must
// stay within the text cap, stop at the first malformed record, and give
// the same records again from what it wrote of them.
#include "OvFuzzQt.h"

#include "features/diagnostics/QSpyRecordReader.h"

#include <QBuffer>
#include <QDataStream>
#include <QVector>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace QSpyRecordFuzz {

QVector<QSpyRecord> readAll(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QDataStream in(&buffer);
    QVector<QSpyRecord> records;
    while (!in.atEnd()) {
        in.startTransaction();
        QSpyRecord record;
        const QSpyRecordReader::Result result = QSpyRecordReader::read(in, &record);
        if (result != QSpyRecordReader::Result::Record || !in.commitTransaction())
            break;
        records.append(record);
    }
    return records;
}

bool same(const QSpyRecord &a, const QSpyRecord &b)
{
    if (a.tag != b.tag || a.isCapture() != b.isCapture())
        return false;
    if (!a.isCapture())
        return true;
    if (a.captured != b.captured)
        return false;
    return !a.captured
           || (a.position == b.position && a.size == b.size && a.texts[0] == b.texts[0] && a.texts[1] == b.texts[1]
               && a.texts[2] == b.texts[2]);
}

} // namespace QSpyRecordFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace QSpyRecordFuzz;
    const QVector<QSpyRecord> records = readAll(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    const int most = int(QSpyRecordReader::maxTextBytes / 2);
    QByteArray written;
    QDataStream out(&written, QIODevice::WriteOnly);
    for (const QSpyRecord &record : records) {
        OvFuzz::require(record.tag.size() <= most);
        for (const QString &text : record.texts)
            OvFuzz::require(text.size() <= most);
        QSpyRecordReader::write(out, record);
    }
    const QVector<QSpyRecord> back = readAll(written);
    OvFuzz::require(back.size() == records.size());
    for (int i = 0; i < back.size(); ++i)
        OvFuzz::require(same(back[i], records[i]));
    return 0;
}
