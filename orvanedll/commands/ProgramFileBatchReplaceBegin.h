#pragma once
// Makes the file items that replace many placed files by one media item,
// one per entry whose layer is known, each right after its old item: the
// first made of the media, the next ones cloned from it (sharing its
// player-core object under one clone id) unless they play independently.
// Announces the old items (1293), each new one (1259), and an empty result
// (1294). Keys: 0 the entries ("fileID", "newID", "layerID", "prRectStr"),
// 1 the media item, 2 carried along, 3 take over every setting (and an
// office file's start page), 4 take over the clone id, 5 independent play,
// 6 take over play and end modes. The result is the new items in entry
// order. A resource shortcut (an entrance tile) places one real item it
// makes for the whole batch.
#include "commands/OvContentCommand.h"

#include "programs/st_ProgramFileReplaceStru.h"

#include <QList>

class OvMediaItemBase;
class OvProgramFileItem;
class OvProgramLayerItem;

namespace CmdImpl::ProgramFile {

class BatchReplaceBegin : public OvContentCommand
{
public:
    static constexpr int typeId = 507;
    static constexpr int mostEntries = 10000;

    BatchReplaceBegin(const QList<st_ProgramFileReplaceStru> &entries, OvMediaItemBase *media, bool carried,
                      bool takeAll, bool keepCloneId, bool independent, bool takeModes);
    explicit BatchReplaceBegin(const OvDataPack &pack);

    void redo() override;
    std::any getResult() const override { return m_result; }
    int type() const override { return typeId; }

    const QList<OvProgramFileItem *> &result() const { return m_result; }

private:
    // `media` is the item placed: the command's, or the real item its
    // resource shortcut made.
    OvProgramFileItem *replace(const st_ProgramFileReplaceStru &entry, OvMediaItemBase *media,
                               OvProgramFileItem *old, OvProgramLayerItem *layer, OvProgramFileItem *&sibling);
    static OvProgramFileItem *siblingFor(OvMediaItemBase *media, OvProgramLayerItem *layer);

    QList<st_ProgramFileReplaceStru> m_entries;
    OvMediaItemBase *m_media = nullptr;
    bool m_carried = false;
    bool m_takeAll = false;
    bool m_keepCloneId = false;
    bool m_independent = false;
    bool m_takeModes = true;
    QList<OvProgramFileItem *> m_result;
};

} // namespace CmdImpl::ProgramFile
