#pragma once
// The registry of every program on this station, owned and installed by the
// host program (OvProgramManager::setRegistry). The library never builds a
// program or a file item itself: it asks the registry, which builds them
// through the library's class maker (IProgramClassMaker).
//
// The operations keep their slot order: the host is built separately.
// Main thread only.
#include "interfaces/PlayerTypes.h"

#include <QList>
#include <QString>

#include <memory>

class OvDataPack;
class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramItem;
class OvProgramLayerItem;
struct IOrvaneRenderObject;
struct st_ProgramFileInfoStru;

class IProgramRegistry
{
public:
    virtual ~IProgramRegistry() = default;

    // Every program that exists, in a stable order.
    virtual const QList<OvProgramItem *> &programs() = 0;
    // A new program from one program pack; null on failure. With w6 it is a
    // W6 program (built for the W6 stages).
    virtual OvProgramItem *createProgram(const OvDataPack &programPack, bool w6) = 0;
    // The program leaves the list and is deleted; false when it was unknown.
    virtual bool removeProgram(OvProgramItem *program) = 0;
    // A program by number (0 is the first), or null.
    virtual OvProgramItem *programAt(int index) = 0;
    // The program whose core program object this is, or null.
    virtual OvProgramItem *programOfCore(const void *coreProgram) = 0;
    virtual void swapPrograms(OvProgramItem *first, OvProgramItem *second) = 0;
    // A new file item of the pack's media kind for the program, showing the
    // given core object (a share of it); not yet in a layer.
    virtual std::shared_ptr<OvProgramFileItem> createProgFileItem(const OvDataPack &filePack, OvProgramItem *program,
                                                                  IOrvaneRenderObject *core) = 0;
    // A program built outside the registry (directly, by a test or an
    // editor) joins it, and leaves it, without being deleted, when it ends.
    virtual void adoptProgram(OvProgramItem *program) = 0;
    virtual void forgetProgram(OvProgramItem *program) = 0;
    // A new file item in the layer from a saved "file" pack and its record.
    virtual OvProgramFileItem *addFileFromPack(const OvDataPack &filePack, const st_ProgramFileInfoStru &record,
                                               IOrvaneRenderObject *core, OvProgramLayerItem *layer, bool visible,
                                               bool create) = 0;
    // A new file item of the media in the layer at the rectangle.
    virtual OvProgramFileItem *addMediaFile(const QString &guid, OvMediaItemBase *media, IOrvaneRenderObject *core,
                                            OvProgramLayerItem *layer, const PointRect &rect, int where,
                                            bool visible, bool create) = 0;
};
