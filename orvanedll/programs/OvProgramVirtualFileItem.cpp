#include "programs/OvProgramVirtualFileItem.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <new>

OvProgramVirtualFileItem::~OvProgramVirtualFileItem() = default;

OvProgramFileItemBase *OvProgramVirtualFileItem::make(const QString &guid, OvMediaItemBase *media)
{
    return new (std::nothrow) OvProgramVirtualFileItem(OvProgramSingleFile::newRecord(guid, media), media);
}

namespace {

const OvMediaTypeRegistration virtualFileMaker(MT_Virtual,
                                               OvMediaTypeRegistry::ProgramFileMaker(&OvProgramVirtualFileItem::make));

} // namespace
