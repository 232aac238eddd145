#pragma once
// The library's side of program construction: what a program registry
// builds programs, W6 programs and file items with. File items come from
// the kinds' makers (by media kind for new files, from the record for saved
// "file" packs). Main thread only.
#include "programs/IProgramClassMaker.h"

class OvProgramClasses : public IProgramClassMaker
{
public:
    static OvProgramClasses *instance();

    OvProgramItem *makeProgram(const OvDataPack &programPack, bool w6) override;
    void deleteProgram(OvProgramItem *program) override;
    const void *coreOf(const OvProgramItem *program) override;
    std::shared_ptr<OvProgramFileItem> makeFileItem(const OvDataPack &filePack, IOrvaneRenderObject *core) override;
    OvProgramFileItem *placeFileFromPack(const OvDataPack &filePack, const st_ProgramFileInfoStru &record,
                                         IOrvaneRenderObject *core, OvProgramLayerItem *layer, bool visible) override;
    OvProgramFileItem *placeMediaFile(const QString &guid, OvMediaItemBase *media, IOrvaneRenderObject *core,
                                      OvProgramLayerItem *layer, const PointRect &rect, bool visible) override;

private:
    static OvProgramFileItem *place(const std::shared_ptr<OvProgramFileItem> &file, OvProgramLayerItem *layer,
                                    bool visible);
};
