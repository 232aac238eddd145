#include "programs/OvProgramVirtualFileItem.h"

#include "programs/OvProgramFileSeed.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/st_VirtualMediaStru.h"

namespace {

OvProgramFileItemBase *createVirtualFile(const QString &guid, OvMediaItemBase *media)
{
    const OvProgramFileSeed::Take seed = OvProgramFileSeed::take(guid, media, &OvProgramSingleFile::newRecord);
    return new OvProgramVirtualFileItem(seed.record, media, seed.sharedCore);
}

const OvMediaTypeRegistration virtualFileMaker(MT_Virtual, OvMediaTypeRegistry::ProgramFileMaker(createVirtualFile));

} // namespace

OvProgramVirtualFileItem::OvProgramVirtualFileItem(const st_ProgramFileInfoStru &record, OvMediaItemBase *media,
                                                   IOrvaneRenderObject *sharedCore)
    : OvProgramSingleFile(record, media, sharedCore)
{
}

QString OvProgramVirtualFileItem::screenId() const
{
    if (!media())
        return QString();
    const auto virtualRecord = std::dynamic_pointer_cast<st_VirtualMediaStru>(media()->record());
    return virtualRecord ? virtualRecord->screenID : QString();
}
