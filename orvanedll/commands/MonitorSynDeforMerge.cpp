#include "commands/MonitorSynDeforMerge.h"

#include "displays/OvDeforMergeManager.h"
#include "displays/OvMonitorItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"
#include "warpblend/WarpBlendBlock.h"

#include "command/OvCommandFactory.h"
#include "logging/OvLogging.h"
#include "singleton/Instance.h"

#include <QColor>

namespace CmdImpl::Monitor {

namespace {
const OvCMD::CommandRegistration<SynDeforMerge> synRegistration(SynDeforMergeId);
// The largest block: the grid header and 129 x 129 points of two floats.
constexpr int largestBlockBytes = 16 + 8 * kMaxGridSide * kMaxGridSide;
}

SynDeforMerge::SynDeforMerge(const OvDataPack &pack)
    : MonitorCommand(pack, 4, 0x25), m_guid(arg(0).toString()), m_deformation(arg(1).toString()),
      m_merge(arg(2).toString()), m_darkCompensate(arg(3).toInt())
{
}

int SynDeforMerge::longestStreamText()
{
    return (largestBlockBytes + 2) / 3 * 4;
}

int SynDeforMerge::greyLevel(int percent)
{
    return int(percent * 2.55);
}

bool SynDeforMerge::canExecute()
{
    if (!MonitorCommand::canExecute())
        return false;
    if (m_deformation.size() > longestStreamText() || m_merge.size() > longestStreamText()) {
        qCWarning(lcOrvane).noquote() << "SynDeforMerge from" << originText() << "refused: a warp or blend text of"
                                      << qMax(m_deformation.size(), m_merge.size()) << "characters exceeds"
                                      << longestStreamText();
        return false;
    }
    if (m_darkCompensate < 0 || m_darkCompensate > 100) {
        qCWarning(lcOrvane).noquote() << "SynDeforMerge from" << originText() << "refused: dark compensation"
                                      << m_darkCompensate << "is not a percentage";
        return false;
    }
    return true;
}

void SynDeforMerge::redo()
{
    if (isLocalExecution())
        return;
    OvMonitorItem *output = item(m_guid);
    auto *manager = Instance<OvDeforMergeManager>::instance();
    if (!output || !manager)
        return;
    manager->watchDeforMergeTuple(output, m_deformation, m_merge);
    const int grey = greyLevel(m_darkCompensate);
    const unsigned colour = QColor(grey, grey, grey, 255).rgba();
    for (OvRenderRectBase *rect : output->canvasToWindowRects()) {
        manager->updateMonitorDeforMergeView(output, rect);
        rect->setDarkCompensate(m_darkCompensate != 0, colour);
    }
    st_MonitorInfoStru &record = output->getInfo();
    record.deformation = m_deformation;
    record.merge = m_merge;
    record.darkCompensate = m_darkCompensate;
}

} // namespace CmdImpl::Monitor
