#include "media/st_SOFramesMediaStru.h"

#include "media/E_MediaType.h"
#include "media/OvMediaTypeRegistry.h"

#include <QtGlobal>

static const OvMediaTypeRegistration sequenceRecordMaker(MT_SequenceFrames, &st_SOFramesMediaStru::emptyRecord);

int st_SOFramesMediaStru::clampFps(int fps)
{
    return qBound(minFps, fps, maxFps);
}

void st_SOFramesMediaStru::pack(OvDataPack pack) const
{
    st_MediaInfoStru::pack(pack);
    pack.setValue(QStringLiteral("_iFps"), _iFps);
}

void st_SOFramesMediaStru::unpack(const OvDataPack &pack)
{
    st_MediaInfoStru::unpack(pack);
    _iFps = clampFps(pack.value(QStringLiteral("_iFps"), 30).toInt());
}
