#pragma once
// What the library offers a program registry: the construction and deletion
// of its program classes and file items. The host reaches it through the
// program manager (provider slot 12), so it links nothing of the library.
// Every operation is virtual; main thread only.
#include "interfaces/PlayerTypes.h"

#include <QString>

#include <memory>

class OvDataPack;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramItem;
class OvProgramLayerItem;
struct IOrvaneRenderObject;
struct st_ProgramFileInfoStru;

class IProgramClassMaker
{
public:
    virtual ~IProgramClassMaker() = default;

    // A program (a W6 program with w6) built and bound to the pack.
    virtual OvProgramItem *makeProgram(const OvDataPack &programPack, bool w6) = 0;
    virtual void deleteProgram(OvProgramItem *program) = 0;
    // The core program object of the program, or null.
    virtual const void *coreOf(const OvProgramItem *program) = 0;
    // A file item of the pack's media kind sharing the core (null: its own).
    virtual std::shared_ptr<OvProgramFileItem> makeFileItem(const OvDataPack &filePack,
                                                            IOrvaneRenderObject *core) = 0;
    // A file item from a saved pack placed in the layer (and on its
    // program's canvas when the program is open).
    virtual OvProgramFileItem *placeFileFromPack(const OvDataPack &filePack, const st_ProgramFileInfoStru &record,
                                                 IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                 bool visible) = 0;
    // A new file item of the media placed in the layer at the rectangle.
    virtual OvProgramFileItem *placeMediaFile(const QString &guid, OvMediaItemBase *media,
                                              IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                              const PointRect &rect, bool visible) = 0;
};
