// Fuzz target: a spreadsheet's cache file as the office runner wrote it (the
// sheet picture and its row and column boundaries), and the sheet settings
// a project stores; the first byte picks. Any bytes are read or refused,
// never a crash or a huge allocation; what is read writes and reads back.
#include "media/ExcelSheetImage.h"
#include "media/OvSheetPages.h"

#include "OvFuzzQt.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] & 1) {
        QDataStream stream(bytes);
        ExcelClipInfo settings;
        stream >> settings;
        if (stream.status() != QDataStream::Ok)
            return 0;
        QByteArray again;
        QDataStream out(&again, QIODevice::WriteOnly);
        out << settings;
        QDataStream in(again);
        ExcelClipInfo back;
        in >> back;
        OvFuzz::require(in.status() == QDataStream::Ok && back == settings);
        return 0;
    }
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ExcelSheetImage cache;
    if (!cache.read(&buffer))
        return 0;
    OvFuzz::require(qint64(cache.image.width()) * cache.image.height() * 4 <= ExcelSheetImage::maxPictureBytes);
    OvFuzz::require(cache.rowEdges.size() <= ExcelSheetImage::maxBoundaries);
    if (cache.isComplete()) {
        ExcelClipInfo settings;
        settings.pageSize = QSize(cache.image.width(), qMin(cache.image.height(), 64));
        settings.turn = data[0] & 2;
        const ExcelPager pager = makeExcelPager(cache, settings, data[0] & 4);
        OvFuzz::require(!settings.turn || pager.length <= cache.image.height());
        if (!pager.isEmpty()) {
            OvFuzz::require(pager.frameAt(0).size() == settings.pictureSize());
            OvFuzz::require(pager.frameAt(pager.length - 1).size() == settings.pictureSize());
        }
        OvFuzz::require(!settings.turn || pager.frameAt(-1).isNull());
    }
    return 0;
}
