#pragma once
// Empties every program of a stage (the current stage when the GUID names
// none); locked files and layers go too only when asked. The result says
// whether anything was removed.
#include "commands/CanvasIds.h"
#include "commands/GlobalCtrlCommand.h"

class OvStageItem;

namespace CmdImpl::Canvas {

class ClearStage : public GlobalCtrl::GlobalCtrlCommand
{
public:
    ClearStage(const QString &stageGuid, bool clearLocked);
    explicit ClearStage(const OvDataPack &pack);
    void redo() override;
    int type() const override { return ClearStageId; }
    std::any getResult() const override { return m_removed != 0; }
    int removedCount() const { return m_removed; }

protected:
    OvCMD::RemoteCommandAttributes attributes() const override { return OvCMD::RemoteCommandAttributes(0x25); }

private:
    int m_removed = 0;
};

} // namespace CmdImpl::Canvas
