// Fuzz target: what the PowerPoint and Word items read from outside. The
// first byte picks:
//   0  the presentation's own settings bytes ("excelStream" decoded), as the
//      makers and the media library read them;
//   1  a presentation pack from a project or a peer, applied to an item;
//   2  a Word pack, made into an item by its maker and applied to another;
//   3  a pack made into an item by the office makers, as a presentation.
// The rest is the bytes, or the pack in its stream form. No runner or cache
// is there: loading fails without touching anything. What an item takes
// holds (a known mode, a capture size within the largest), and what it
// writes reads back as itself. The makers reach the settings and the media
// cache: both live in a folder of the run's own.
#include "OvFuzzQt.h"

#include "media/E_MediaType.h"
#include "media/OvOfficeItemMakers.h"
#include "media/OvPowerPointMediaItem.h"
#include "media/OvRunnerReplies.h"
#include "media/OvWordImageMediaItem.h"
#include "media/st_OfficeMediaStru.h"

#include "datapack/OvDataPack.h"

#include <QByteArray>
#include <QDataStream>
#include <QGuiApplication>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

const QString documentPath = QStringLiteral("/nonexistent/orvane-fuzz/show.pptx");

std::unique_ptr<OvPowerPointMediaItem> presentation()
{
    return std::make_unique<OvPowerPointMediaItem>(QStringLiteral("{fuzz-ppt}"), documentPath, QSize(640, 360),
                                                   OvPowerPointMediaItem::Settings{}, nullptr, nullptr);
}

bool knownMode(int mode)
{
    return mode == OvPowerPointMediaItem::CaptureMode || mode == OvPowerPointMediaItem::ImageMode;
}

bool withinCapture(const QSize &size)
{
    return size.width() >= 1 && size.height() >= 1 && size.width() <= OvRunnerReplies::CaptureReply::maxWidth
           && size.height() <= OvRunnerReplies::CaptureReply::maxHeight;
}

// What a presentation took holds, and its pack brings an item to the same.
void checkPresentation(OvPowerPointMediaItem &item)
{
    OvFuzz::require(knownMode(item.wantedMode()));
    OvDataPack own;
    item.toPack(own);
    OvFuzz::require(OvPowerPointMediaItem::modeFromPack(own, 0) == item.wantedMode());
    OvFuzz::require(OvPowerPointMediaItem::resolutionFromPack(own, QSize()) == item.captureResolution());
}

void readSettings(const QByteArray &bytes)
{
    auto item = presentation();
    const int before = item->wantedMode();
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_5_12);
    item->readExtraSettings(stream);
    checkPresentation(*item);
    OvDataPack packed;
    packed.setValue(QStringLiteral("excelStream"), QString::fromLatin1(bytes.toBase64()));
    const int read = OvPowerPointMediaItem::modeFromPack(packed, before);
    OvFuzz::require(read == item->wantedMode());
}

void applyPresentationPack(const OvDataPack &pack)
{
    OvFuzz::require(knownMode(OvPowerPointMediaItem::modeFromPack(pack, OvPowerPointMediaItem::ImageMode)));
    OvFuzz::require(withinCapture(OvPowerPointMediaItem::resolutionFromPack(pack, QSize(1, 1))));
    auto item = presentation();
    item->updateFromPack(pack);
    QCoreApplication::processEvents();
    OvFuzz::require(withinCapture(item->captureResolution()));
    checkPresentation(*item);
}

void applyWordPack(const OvDataPack &pack)
{
    std::unique_ptr<OvMediaItemBase> made(OvWordImageMediaItem::createFromPack(pack));
    auto *word = dynamic_cast<OvWordImageMediaItem *>(made.get());
    OvFuzz::require(word != nullptr);
    OvWordImageMediaItem other(QStringLiteral("{fuzz-word}"), documentPath, nullptr, nullptr);
    other.updateFromPack(pack);
    OvDataPack written;
    word->toPack(written);
    OvWordImageMediaItem again(QStringLiteral("{fuzz-word-again}"), documentPath, nullptr, nullptr);
    again.updateFromPack(written);
    OvFuzz::require(again.isAutoPlay() == word->isAutoPlay());
    OvFuzz::require(again.timeInterval() == word->timeInterval());
    OvFuzz::require(again.isInverted() == word->isInverted());
    QCoreApplication::processEvents();
}

void makePresentation(OvDataPack pack)
{
    pack.setValue(QStringLiteral("type"), int(MT_PowerPoint));
    pack.setValue(QStringLiteral("path"), documentPath);
    std::unique_ptr<OvMediaItemBase> made(OvOfficeItemMakers::makeOfficeItemFromPack(pack));
    auto *item = dynamic_cast<OvPowerPointMediaItem *>(made.get());
    OvFuzz::require(item != nullptr);
    QCoreApplication::processEvents();
    OvFuzz::require(withinCapture(item->captureResolution()));
    checkPresentation(*item);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    OvFuzz::useTemporaryHome();
    OvFuzz::startQt<QGuiApplication>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), int(size - 1));
    const int pick = data[0] % 4;
    if (pick == 0) {
        readSettings(bytes);
        return 0;
    }
    OvDataPack pack;
    if (!OvDataPack::tryFromByteArray(bytes, pack))
        return 0;
    if (pick == 1)
        applyPresentationPack(pack);
    else if (pick == 2)
        applyWordPack(pack);
    else
        makePresentation(pack);
    return 0;
}
