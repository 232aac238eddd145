#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramFileSeed.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include "stage/OvRenderRectBase.h"

#include "interfaces/IOrvaneMedia.h"

#include <QLineF>

namespace {

OvProgramFileItemBase *createLotteryFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    auto *file = new OvProgramLotteryItem(seed.record, media, seed.sharedCore);
    // A rebuilt file keeps the mode it was saved with.
    if (!seed.rebuilt)
        file->setLotteryDisplayMode(0);
    return file;
}

const OvMediaTypeRegistration lotteryFileMaker(MT_Lottery, OvMediaTypeRegistry::ProgramFileMaker(createLotteryFile));

} // namespace

OvProgramLotteryItem::OvProgramLotteryItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                           IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
    // The draw makes cores for lottery files only, which this file is not
    // yet while its base is being built: it takes its core now.
    if (!core())
        takeNewCore(0);
}

void OvProgramLotteryItem::setLotteryDisplayMode(int mode)
{
    if (mode == record().lotteryDisplayMode)
        return;
    record().lotteryDisplayMode = mode;
    // The lottery media builds the core for the mode now in the record.
    takeNewCore(0);
    if (IOrvaneMedia *core = coreObj()) {
        if (playState() == Paused)
            core->Pause(0);
        else
            core->Play(0);
    }
}

QSize OvProgramLotteryItem::lotteryShownSize() const
{
    OvRenderRectBase *rect = renderRect();
    if (!rect)
        return QSize();
    const PointRect &place = rect->dstRect();
    const auto distance = [](const auto &a, const auto &b) { return QLineF(a.x, a.y, b.x, b.y).length(); };
    return QSize(int(distance(place.pt[2], place.pt[3])), int(distance(place.pt[0], place.pt[2])));
}

void OvProgramLotteryItem::showLotteryPictureOf(QSize size)
{
    const double w = size.width();
    const double h = size.height();
    for (OvRenderRectBase *rect : getRenderRectList(Predicate())) {
        PointRect &source = rect->srcRect();
        const PointRect whole{{{0, 0}, {w, 0}, {0, h}, {w, h}}};
        bool same = true;
        for (int i = 0; i < 4; ++i)
            same = same && source.pt[i].x == whole.pt[i].x && source.pt[i].y == whole.pt[i].y;
        if (same)
            continue;
        source = whole;
        rect->update(false);
    }
}
