#include "media/st_OfficeMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

static const OvMediaTypeRegistration pptRecordMaker(MT_PowerPoint, &st_OfficeMediaStru::emptyRecord);
static const OvMediaTypeRegistration wordRecordMaker(MT_Word, &st_OfficeMediaStru::emptyRecord);
static const OvMediaTypeRegistration pdfRecordMaker(MT_Pdf, &st_OfficeMediaStru::emptyRecord);
static const OvMediaTypeRegistration excelRecordMaker(MT_Excel, &st_OfficeMediaStru::emptyRecord);

void st_OfficeMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    OvOrderedMap table;
    table.insert(QStringLiteral("autoPlay"), autoPlay);
    table.insert(QStringLiteral("timeInterval"), timeInterval);
    table.insert(QStringLiteral("inverted"), inverted);
    table.insert(QStringLiteral("forward"), forward);
    pack.setValues(table);
}

void st_OfficeMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    autoPlay = pack.value(QStringLiteral("autoPlay")).toBool();
    timeInterval = pack.value(QStringLiteral("timeInterval")).toInt();
    inverted = pack.value(QStringLiteral("inverted")).toBool();
    forward = pack.value(QStringLiteral("forward")).toInt();
}

std::shared_ptr<st_MediaInfoStru> st_OfficeMediaStru::emptyRecord()
{
    return std::make_shared<st_OfficeMediaStru>();
}
