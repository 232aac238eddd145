#include "programs/OvProgramFileKinds.h"

#include "programs/OvPlayListFileItem.h"
#include "programs/OvProgramCountDownFile.h"
#include "programs/OvProgramDebugItem.h"
#include "programs/OvProgramDeviceFileItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLotteryItem.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramVirtualFileItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"

#include "interfaces/IOrvaneMedia.h"

namespace {

OvProgramFileKinds::OpenCoreFinder &openCoreFinder()
{
    static OvProgramFileKinds::OpenCoreFinder finder;
    return finder;
}

const bool layersMakeKinds = (OvProgramLayerItem::setFileMaker(&OvProgramFileKinds::makeFromRecord), true);

} // namespace

void OvProgramFileKinds::setOpenCoreFinder(OpenCoreFinder finder)
{
    openCoreFinder() = std::move(finder);
}

std::shared_ptr<OvProgramFileItem> OvProgramFileKinds::makeFile(const st_ProgramFileInfoStru &record,
                                                                OvMediaItemBase *media,
                                                                IOrvaneRenderObject *sharedCore)
{
    if (!media)
        return std::make_shared<OvProgramFileItem>(record, dynamic_cast<IOrvaneMedia *>(sharedCore));
    const unsigned long type = static_cast<unsigned long>(media->mediaType());
    if (type & (MT_CountDown | MT_PositiveTime))
        return std::make_shared<OvProgramCountDownFile>(record, media, sharedCore);
    if (type & MT_PlayList)
        return std::make_shared<OvPlayListFileItem>(record, media, sharedCore);
    if (type & MT_Capture)
        return std::make_shared<OvProgramDeviceFileItem>(record, media, sharedCore);
    if (type & MT_Lottery)
        return std::make_shared<OvProgramLotteryItem>(record, media, sharedCore);
    if (type & MT_Debug)
        return std::make_shared<OvProgramDebugItem>(record, media);
    if (type & MT_Virtual)
        return std::make_shared<OvProgramVirtualFileItem>(record, media, sharedCore);
    if (type & OvProgramOfficeFileItem::kOfficeMask)
        return std::make_shared<OvProgramOfficeFileItem>(record, media, sharedCore);
    return std::make_shared<OvProgramSingleFile>(record, media, sharedCore);
}

std::shared_ptr<OvProgramFileItem> OvProgramFileKinds::makeFromRecord(const st_ProgramFileInfoStru &record,
                                                                      IOrvaneMedia *sharedCore, bool)
{
    auto *media = OvSafeObject::castGet<OvMediaItemBase>(record.resourceid);
    IOrvaneRenderObject *shared = sharedCore;
    if (!shared && media && openCoreFinder())
        shared = openCoreFinder()(record);
    return makeFile(record, media, shared);
}
