#include "timeline/OvTimeLineCanvas.h"

#include "timeline/OvTimeCanvasWidget.h"
#include "timeline/OvTimeLinePayload.h"
#include "timeline/OvTimeLineProgram.h"
#include "timeline/OvTimeProgramWidget.h"

#include "commands/ProgramRemoveProgram.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"

#include <utility>

OvTimeLineCanvas::OvTimeLineCanvas(OvStageItem *stage, QObject *parent)
    : QObject(parent), m_list(new OvTimeCanvasWidget(this)), m_stage(stage)
{
    m_list->hide();
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {MsgProgramOpened, MsgProgramLeft, MsgProgramClosing, MsgCurrentCanvas, MsgProgramsSwapped})
        bus->subscribe(this, id);
    takeOpenPrograms();
}

OvTimeLineCanvas::~OvTimeLineCanvas()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    const auto nodes = std::exchange(m_programs, {});
    qDeleteAll(nodes);
    delete m_list;
}

void OvTimeLineCanvas::takeOpenPrograms()
{
    OvProgramManager *manager = OvProgramManager::existing();
    if (!manager)
        return;
    for (OvProgramItem *program : manager->programs()) {
        if (isMine(program))
            addProgramDone(program);
    }
}

OvTimeLineProgram *OvTimeLineCanvas::programNode(const OvProgramItem *program) const
{
    return m_programs.value(const_cast<OvProgramItem *>(program));
}

bool OvTimeLineCanvas::isMine(const OvProgramItem *program) const
{
    // Sub-programs play inside another program and have no row of their own.
    return program && program->dataType() != 2 && program->performStage() == m_stage;
}

void OvTimeLineCanvas::addProgramDone(OvProgramItem *item)
{
    if (!item || m_programs.contains(item))
        return;
    if (OvTimeLineProgram::isMainProgram(item)) {
        if (m_mainProgram)
            removeProgramDone(m_mainProgram);
        m_mainProgram = item;
    }
    auto *node = new OvTimeLineProgram(item, this);
    m_programs.insert(item, node);
    // A program deleted without its leaving message takes its node along.
    connect(item, &QObject::destroyed, this, [this, item] { removeProgramDone(item); });
    m_list->addProgramRow(node);
    OvProgramManager *manager = OvProgramManager::existing();
    if (manager && manager->currentCanvasProgram() == item) {
        if (m_currentProgram)
            m_currentProgram->row()->setNameHighlighted(false);
        m_currentProgram = node;
        node->row()->setNameHighlighted(true);
    }
    updateMainClose();
}

void OvTimeLineCanvas::removeProgramDone(OvProgramItem *item)
{
    OvTimeLineProgram *node = m_programs.value(item);
    if (!node)
        return;
    disconnect(item, &QObject::destroyed, this, nullptr);
    if (m_currentProgram == node)
        m_currentProgram = nullptr;
    if (m_mainProgram == item)
        m_mainProgram = nullptr;
    m_list->removeProgramRow(node);
    m_programs.remove(item);
    delete node;
    updateMainClose();
}

void OvTimeLineCanvas::updateMainClose()
{
    if (OvTimeLineProgram *main = m_programs.value(m_mainProgram))
        main->row()->setCloseVisible(m_programs.size() > 1);
}

void OvTimeLineCanvas::closeOtherPrograms(const OvTimeLineProgram *kept)
{
    const auto nodes = m_programs;
    for (OvTimeLineProgram *node : nodes) {
        if (node != kept)
            OvCMD::executeCommand(std::make_shared<CmdImpl::Program::RemoveProgram>(node->program()));
    }
}

void OvTimeLineCanvas::followCurrentCanvas()
{
    OvProgramItem *program = m_stage ? m_stage->currentProgram() : nullptr;
    if (!program || program->dataType() == 2)
        return;
    OvTimeLineProgram *node = m_programs.value(program);
    if (node == m_currentProgram)
        return;
    if (m_currentProgram)
        m_currentProgram->row()->setNameHighlighted(false);
    m_currentProgram = node;
    if (node)
        node->row()->setNameHighlighted(true);
}

void OvTimeLineCanvas::swapDone(OvProgramItem *first, OvProgramItem *second)
{
    OvTimeLineProgram *a = m_programs.value(first);
    OvTimeLineProgram *b = m_programs.value(second);
    if (a && b)
        m_list->swapProgramRows(a, b);
}

void OvTimeLineCanvas::customEvent(QEvent *event)
{
    switch (int(event->type())) {
    case MsgProgramOpened:
        if (auto *program = OvTimeLinePayload::pointerOf<OvProgramItem>(event); isMine(program))
            addProgramDone(program);
        break;
    case MsgProgramLeft:
    case MsgProgramClosing:
        if (auto *program = OvTimeLinePayload::pointerOf<OvProgramItem>(event))
            removeProgramDone(program);
        break;
    case MsgCurrentCanvas:
        // The stage whose current canvas changed.
        if (OvTimeLinePayload::pointerOf<OvStageItem>(event) == m_stage)
            followCurrentCanvas();
        break;
    case MsgProgramsSwapped:
        if (const auto *pair = OvTimeLinePayload::value<std::pair<OvProgramItem *, OvProgramItem *>>(event))
            swapDone(pair->first, pair->second);
        break;
    default:
        QObject::customEvent(event);
    }
}
