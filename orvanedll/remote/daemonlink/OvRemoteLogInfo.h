#pragma once
// A log folder listing from the machine connectName: a tree of "dir" packs
// (dirName, lastModify) and "file" packs (filePath, fileName, lastModify,
// fileSize), carried as the record pack's first child.
#include "remote/daemonlink/OvCommandeBase.h"

namespace OvDaemonLib {

class OvRemoteLogInfo : public OvCommandeBase
{
public:
    void toPack(OvDataPack pack) const override;
    // A pack without children leaves the listing as it was.
    void fromPack(OvDataPack pack) override;

    OvDataPack listing;
};

} // namespace OvDaemonLib
