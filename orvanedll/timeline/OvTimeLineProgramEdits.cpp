// The program node's edit operations: each runs a command or calls the
// user-operation facade; the model follows the messages that result.
#include "timeline/OvTimeLineProgram.h"

#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeControlItem.h"
#include "timeline/OvTimeFileItem.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLineLog.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"

#include "commands/ControlAdd.h"
#include "commands/LayerAdd.h"
#include "commands/ProgramFileCopy.h"
#include "commands/LayerRemove.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramRemoveProgram.h"
#include "commands/ProgramSwapProgram.h"
#include "library/OvPrePlanMediaItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "ui/plan/OvUpdatePrePlanWidget.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvSafeObject.h"

#include <QApplication>

void OvTimeLineProgram::addLayer(int index)
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Add>(m_program, index));
}

bool OvTimeLineProgram::removeLayer(OvTimeLineLayer *node)
{
    if (!node || !node->layer())
        return false;
    if (m_program->getLayers().size() == 1) {
        OvTipDlg::information(QApplication::activeWindow(), tr("删除失败"), tr("节目必须有一个图层, 无法删除！"));
        return false;
    }
    if (!node->layer()->isEmpty()) {
        const auto answer = OvTipDlg::question(QApplication::activeWindow(), tr("提示"), tr("图层非空，是否强制删除"),
                                               OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                               OvFrameDialog::Yes);
        if (answer != OvFrameDialog::Yes)
            return false;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::Layer::Remove>(node->layer()));
    return true;
}

bool OvTimeLineProgram::closeProgram()
{
    OvCMD::executeCommand(std::make_shared<CmdImpl::Program::RemoveProgram>(m_program));
    return true;
}

bool OvTimeLineProgram::closeOtherPrograms()
{
    m_canvas->closeOtherPrograms(this);
    return true;
}

void OvTimeLineProgram::swapWith(OvTimeLineProgram *other)
{
    if (other && other != this)
        OvCMD::executeCommand(std::make_shared<CmdImpl::Program::SwapProgram>(m_program, other->program()));
}

void OvTimeLineProgram::play(bool play)
{
    OvUserCallerImpl *facade = OvUserCallerImpl::instance();
    if (play)
        facade->playProgram(m_program->guid());
    else
        facade->pauseProgram(m_program->guid());
}

void OvTimeLineProgram::stop() { OvUserCallerImpl::instance()->stopProgram(m_program->guid()); }

void OvTimeLineProgram::saveProgram()
{
    OvUpdatePrePlanWidget context;
    auto *prePlan = OvSafeObject::castGet<OvPrePlanMediaItem>(m_program->getProgramInfo().from);
    if (!prePlan)
        return;
    if (OvPrePlanMediaItem *root = prePlan->cloneSource(true))
        prePlan = root;
    if (prePlan->isVisible()) {
        prePlan->updateFromProgram(m_program, prePlan->createType());
        return;
    }
    OvTipDlg::critical(nullptr, tr("保存节目"), tr("当前无关联的节目，无法保存"), OvFrameDialog::Close);
}

void OvTimeLineProgram::saveProgramAs()
{
    OvMsgEngine::instance()->sendMessage(MsgSaveProgramAs, m_program->guid());
}

void OvTimeLineProgram::showCanvas()
{
    if (OvProgramManager *manager = OvProgramManager::existing())
        manager->showProgramCanvas(m_program);
}

void OvTimeLineProgram::setCurrentLayer(OvTimeLineLayer *node)
{
    m_program->setCurrentLayer(node ? node->layer() : nullptr);
}

int OvTimeLineProgram::layerCount() const { return int(m_program->getLayers().size()); }

void OvTimeLineProgram::setCurrentCell(OvTimeCellItem *cell)
{
    auto *file = qobject_cast<OvTimeFileItem *>(cell);
    auto *control = qobject_cast<OvTimeControlItem *>(cell);
    OvProgramManager *manager = OvProgramManager::existing();
    if (manager) {
        if (control)
            manager->setCurrentControl(control->node()->control());
        else if (file)
            manager->setCurrentFile(file->node()->file());
        else {
            manager->setCurrentFile(nullptr);
            manager->setCurrentControl(nullptr);
        }
    }
    // Without a manager, or when its current item already was this one, the
    // row learns of the cell here.
    QObject *node = file ? static_cast<QObject *>(file->node()) : (control ? static_cast<QObject *>(control->node()) : nullptr);
    if (m_row->currentCell() != cell)
        setCurrentCellNode(node);
}

OvProgramLayerItem *OvTimeLineProgram::layerForPaste(int layerIndex)
{
    if (layerIndex < 0)
        return nullptr;
    for (int added = 0; layerCount() <= layerIndex; ++added) {
        const int before = layerCount();
        if (added >= mostLayersAdded)
            break;
        addLayer(-1);
        if (layerCount() <= before) {
            qCWarning(lcTimeLine, "a paste needed layer %d and adding a layer added none", layerIndex);
            return nullptr;
        }
    }
    return m_program->getLayer(layerIndex);
}

OvTimeCellItem *OvTimeLineProgram::addFile(int layerIndex, const OvDataPack &pack)
{
    OvProgramLayerItem *layer = layerForPaste(layerIndex);
    if (!layer)
        return nullptr;
    auto copy = std::make_shared<CmdImpl::ProgramFile::Copy>(layer, pack);
    if (!OvCMD::executeCommand(copy).executed)
        return nullptr;
    auto *made = OvSafeObject::castGet<OvProgramFileItem>(copy->itemGuid());
    OvTimeLineLayer *node = made ? layerNode(made->layer()) : nullptr;
    OvTimeLineFile *file = node ? node->fileNode(made) : nullptr;
    return file ? file->cell() : nullptr;
}

OvTimeCellItem *OvTimeLineProgram::addControl(int layerIndex, const OvDataPack &pack)
{
    OvProgramLayerItem *layer = layerForPaste(layerIndex);
    if (!layer)
        return nullptr;
    const int kind = pack.value(QStringLiteral("type")).toInt();
    const int time = pack.value(QStringLiteral("offsettime")).toInt();
    auto add = std::make_shared<CmdImpl::Control::Add>(layer, kind, std::max(time, 0));
    if (!OvCMD::executeCommand(add).executed)
        return nullptr;
    auto *made = OvSafeObject::castGet<OvControlItem>(add->controlGuid());
    if (!made)
        return nullptr;
    const QString name = pack.valueText(QStringLiteral("name"));
    if (!name.isEmpty())
        made->setName(name);
    OvTimeLineLayer *node = layerNode(made->layer());
    OvTimeLineControl *control = node ? node->controlNode(made) : nullptr;
    return control ? control->cell() : nullptr;
}
