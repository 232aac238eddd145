#include "programs/OvProgramFileKinds.h"

#include "programs/OvProgramFileSeed.h"
#include "programs/OvProgramLayerItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaTypeRegistry.h"
#include "media/OvProgramFileItemBase.h"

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
    // The kind's creator, registered under the media type; kinds without
    // one of their own are single files (the video kind's creator).
    OvMediaTypeRegistry *registry = OvMediaTypeRegistry::instance();
    const int type = media->mediaType();
    const int kind = registry->hasProgramFileMaker(type) ? type : int(MT_Video);
    const OvProgramFileSeed seed(record, sharedCore);
    OvProgramFileItemBase *made = registry->createProgramFile(kind, record.guid, media);
    auto *file = dynamic_cast<OvProgramFileItem *>(made);
    if (!file) {
        delete made;
        return nullptr;
    }
    return std::shared_ptr<OvProgramFileItem>(file);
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
