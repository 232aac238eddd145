// Fuzz target: what a project file or a peer station gives the displays: the
// warp stream, the merge stream and the special-shape text of a screen. The
// first byte picks: bits 0-1 the kind (0 warp, 1 merge, 2 special shape,
// 3 special shape with a non-zero type); bit 2 takes the rest as the decoded
// record (Base64-encoded here) rather than as text. An object that reads must
// write and read back as itself; a special shape builds its LED map over a
// small output.
#include "OvFuzzQt.h"

#include "displays/OvDeforMergeStreams.h"
#include "displays/OvScreenItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "warpblend/CColorAdjust.h"
#include "warpblend/CImageWarp.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::startQt<QCoreApplication>();
    return 0;
}

namespace {

void warpStream(const QString &text)
{
    const auto warp = OvDeforMergeStreams::readWarp(text);
    if (!warp)
        return;
    const QString written = OvDeforMergeStreams::writeWarp(warp.get());
    const auto again = OvDeforMergeStreams::readWarp(written);
    OvFuzz::require(again && OvDeforMergeStreams::writeWarp(again.get()) == written);
}

void mergeStream(const QString &text)
{
    QSize size;
    const auto merge = OvDeforMergeStreams::readMerge(text, &size);
    if (!merge)
        return;
    OvFuzz::require(merge->MapWidth() == size.width() && merge->MapHeight() == size.height());
    const QString written = OvDeforMergeStreams::writeMerge(merge.get(), size);
    QSize again;
    OvFuzz::require(OvDeforMergeStreams::readMerge(written, &again) && again == size);
}

void specialShape(const QString &text, bool typed)
{
    auto read = OvScreenItem::LEDSpecialDataFromString(text);
    OvScreenItem screen(QString{});
    screen.getInfo().width = 37.5f;
    screen.getInfo().height = 21.25f;
    screen.specialType() = typed ? 1 : 0;
    screen.setLEDSpecialData(read.first);
    screen.updateLEDSpcialMap();
    const auto back = OvScreenItem::LEDSpecialDataFromString(screen.getInfo().spcialShaped);
    OvFuzz::require(back.first == read.first);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray rest = QByteArray(reinterpret_cast<const char *>(data) + 1, int(size - 1));
    const QString text = data[0] & 4 ? QString::fromLatin1(rest.toBase64()) : QString::fromLatin1(rest);
    switch (data[0] & 3) {
    case 0:
        warpStream(text);
        break;
    case 1:
        mergeStream(text);
        break;
    default:
        specialShape(text, (data[0] & 3) == 3);
        break;
    }
    return 0;
}
