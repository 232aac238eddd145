#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramFileSeed.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include "interfaces/IOrvaneMedia.h"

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
