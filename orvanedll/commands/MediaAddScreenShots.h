#pragma once
// Adds a screen capture under the id to the group. Keys: 0 the capture
// record, 1 id, 2 group.
#include "commands/MediaAddCommand.h"

#include "media/st_ScreenShotMediaStru.h"

namespace CmdImpl::Media {

class AddScreenShots : public MediaAddCommand
{
public:
    static constexpr int typeId = 213;

    AddScreenShots(const QString &id, OvMediaGroup *group, const st_ScreenShotMediaStru &capture);
    explicit AddScreenShots(const OvDataPack &pack);

    void redo() override;
    int type() const override { return typeId; }

    const st_ScreenShotMediaStru &capture() const { return m_capture; }

private:
    st_ScreenShotMediaStru m_capture;
    QString m_id;
    OvMediaGroup *m_group = nullptr;
};

} // namespace CmdImpl::Media
