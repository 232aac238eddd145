#pragma once
// Adds a picture sequence (a folder of numbered pictures played at a frame
// rate) under the id to the group. No result, nothing shown. Keys: 0 the
// folder, 1 frames per second, 2 id, 3 group.
#include "commands/MediaAddCommand.h"

namespace CmdImpl::Media {

class AddSOFrames : public MediaAddCommand
{
public:
    static constexpr int typeId = 216;

    AddSOFrames(const QString &id, const QString &folder, int fps, OvMediaGroup *group);
    explicit AddSOFrames(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }
    std::any getResult() const override { return {}; }

    const QString &folder() const { return m_folder; }
    int fps() const { return m_fps; }
    OvMediaItemBase *made() const { return m_made; }

private:
    QString m_folder;
    int m_fps = 0;
    QString m_id;
    OvMediaGroup *m_group = nullptr;
    OvMediaItemBase *m_made = nullptr;
};

} // namespace CmdImpl::Media
