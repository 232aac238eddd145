#pragma once
// Makes the file item that replaces a placed file: a new item of the media
// under the GUID, in the old item's layer right after it and at its
// rectangle, visible but (when the replacement fades) at alpha 0, taking
// over the old item's settings; announced with 1259. Without an old item
// the new one is placed at the carried rectangle. Nothing is made while a
// stage switch or a cut runs. Keys: 0 the new GUID, 1 the old item's GUID,
// 2 the media item, 3 the layer, 4 the program's GUID, 5 carried along, 6
// the rectangle, 7 take over every setting, 8 take over the clone id. The
// player-core object to share stays on the station that made the command.
// A resource shortcut (an entrance tile) places the real item it makes.
#include "commands/OvContentCommand.h"

#include "interfaces/PlayerTypes.h"

struct IOrvaneRenderObject;
class OvMediaItemBase;
class OvProgramFileItem;

namespace CmdImpl::ProgramFile {

class ReplaceBegin : public OvContentCommand
{
public:
    static constexpr int typeId = 505;

    ReplaceBegin(const QString &newGuid, const QString &oldGuid, const QString &layerGuid, OvMediaItemBase *media,
                 const QString &programGuid, const PointRect &rect, bool carried, IOrvaneRenderObject *core,
                 bool takeAll, bool keepCloneId);
    explicit ReplaceBegin(const OvDataPack &pack);

    void redo() override;
    std::any getResult() const override { return m_result; }
    int type() const override { return typeId; }

    OvProgramFileItem *result() const { return m_result; }

private:
    QString m_newGuid;
    QString m_oldGuid;
    OvMediaItemBase *m_media = nullptr;
    QString m_layerGuid;
    QString m_programGuid;
    bool m_carried = false;
    QString m_rect;
    bool m_takeAll = false;
    bool m_keepCloneId = false;
    IOrvaneRenderObject *m_core = nullptr;
    OvProgramFileItem *m_result = nullptr;
};

} // namespace CmdImpl::ProgramFile
