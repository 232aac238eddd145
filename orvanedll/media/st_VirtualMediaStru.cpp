#include "media/st_VirtualMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

static const OvMediaTypeRegistration virtualRecordMaker(MT_Virtual, &st_VirtualMediaStru::newVirtualRecord);

void st_VirtualMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("screenID"), screenID);
}

void st_VirtualMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    screenID = pack.value(QStringLiteral("screenID")).toString();
}

std::shared_ptr<st_MediaInfoStru> st_VirtualMediaStru::newVirtualRecord()
{
    return std::make_shared<st_VirtualMediaStru>();
}
