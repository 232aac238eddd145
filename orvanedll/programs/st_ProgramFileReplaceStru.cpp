#include "programs/st_ProgramFileReplaceStru.h"

#include "shell/st_MonitorInfoStru.h"

void st_ProgramFileReplaceStru::toPack(OvDataPack pack) const
{
    pack.setValue(QStringLiteral("fileID"), fileID);
    pack.setValue(QStringLiteral("newID"), newID);
    pack.setValue(QStringLiteral("layerID"), layerID);
    // Not rounded: the placement of the new file is kept exactly.
    pack.setValue(QStringLiteral("prRectStr"), pointRectToTextExact(prRect));
}

void st_ProgramFileReplaceStru::fromPack(const OvDataPack &pack)
{
    fileID = pack.valueText(QStringLiteral("fileID"));
    newID = pack.valueText(QStringLiteral("newID"));
    layerID = pack.valueText(QStringLiteral("layerID"));
    prRect = pointRectFromText(pack.valueText(QStringLiteral("prRectStr")));
}
