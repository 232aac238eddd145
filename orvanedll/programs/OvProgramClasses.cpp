#include "programs/OvProgramClasses.h"

#include "programs/OvProgramFileKinds.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/W6ProgramItem.h"

#include "media/OvMediaItemBase.h"
#include "media/OvMediaTypeRegistry.h"
#include "safeobject/OvGuid.h"

OvProgramClasses *OvProgramClasses::instance()
{
    static OvProgramClasses classes;
    return &classes;
}

OvProgramItem *OvProgramClasses::makeProgram(const OvDataPack &programPack, bool w6)
{
    QString guid = programPack.valueText(QStringLiteral("guid"));
    if (guid.isEmpty())
        guid = createGuid();
    const QString name = programPack.valueText(QStringLiteral("name"));
    OvProgramItem *program = w6 ? new W6ProgramItem(guid, name) : new OvProgramItem(guid, name);
    program->setData(programPack);
    return program;
}

void OvProgramClasses::deleteProgram(OvProgramItem *program)
{
    delete program;
}

const void *OvProgramClasses::coreOf(const OvProgramItem *program)
{
    return program ? static_cast<const void *>(program->coreObj()) : nullptr;
}

std::shared_ptr<OvProgramFileItem> OvProgramClasses::makeFileItem(const OvDataPack &filePack,
                                                                  IOrvaneRenderObject *core)
{
    st_ProgramFileInfoStru record;
    record.fromPack(filePack);
    auto *media = OvSafeObject::castGet<OvMediaItemBase>(record.resourceid);
    return OvProgramFileKinds::makeFile(record, media, core);
}

OvProgramFileItem *OvProgramClasses::place(const std::shared_ptr<OvProgramFileItem> &file,
                                           OvProgramLayerItem *layer, bool visible)
{
    if (!file || !layer)
        return nullptr;
    OvProgramItem *program = layer->program();
    if (!program || !program->renderCanvas() || !program->addProgFile(layer, file, visible))
        layer->addFile(file);
    return file.get();
}

OvProgramFileItem *OvProgramClasses::placeFileFromPack(const OvDataPack &, const st_ProgramFileInfoStru &record,
                                                       IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                       bool visible)
{
    if (!core) {
        // The kinds find the media, and a core already open for the file.
        return place(OvProgramFileKinds::makeFromRecord(record, nullptr, true), layer, visible);
    }
    auto *media = OvSafeObject::castGet<OvMediaItemBase>(record.resourceid);
    return place(OvProgramFileKinds::makeFile(record, media, core), layer, visible);
}

OvProgramFileItem *OvProgramClasses::placeMediaFile(const QString &guid, OvMediaItemBase *media,
                                                    IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                    const PointRect &rect, bool visible)
{
    if (!media)
        return nullptr;
    st_ProgramFileInfoStru record = OvProgramSingleFile::newRecord(guid, media);
    record.position = rect;
    return place(OvProgramFileKinds::makeFile(record, media, core), layer, visible);
}
