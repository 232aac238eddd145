#include "media/st_ImageMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

static const OvMediaTypeRegistration pictureRecordMaker(MT_Picture, &st_ImageMediaStru::emptyRecord);

st_ImageMediaStru::st_ImageMediaStru()
{
    type = MT_Picture;
}

std::shared_ptr<st_MediaInfoStru> st_ImageMediaStru::emptyRecord()
{
    return std::make_shared<st_ImageMediaStru>();
}

void st_ImageMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("bPictureOpt"), bPictureOpt);
    pack.setValue(QStringLiteral("optWidth"), optWidth);
    pack.setValue(QStringLiteral("optHeight"), optHeight);
}

void st_ImageMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    bPictureOpt = pack.value(QStringLiteral("bPictureOpt")).toBool();
    optWidth = pack.value(QStringLiteral("optWidth")).toInt();
    optHeight = pack.value(QStringLiteral("optHeight")).toInt();
}
