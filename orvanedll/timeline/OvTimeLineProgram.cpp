#include "timeline/OvTimeLineProgram.h"

#include "timeline/OvTimeLine.h"
#include "timeline/OvTimeLineCanvas.h"
#include "timeline/OvTimeLineControl.h"
#include "timeline/OvTimeLineFile.h"
#include "timeline/OvTimeLineLayer.h"
#include "timeline/OvTimeLinePayload.h"
#include "timeline/OvTimeProgramWidget.h"

#include "programs/OvControlItem.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "safeobject/OvSafeObject.h"

#include "msgbus/OvMsgEngine.h"

#include <utility>

OvTimeLineProgram::OvTimeLineProgram(OvProgramItem *program, OvTimeLineCanvas *canvas)
    : QObject(canvas), m_canvas(canvas), m_program(program), m_timeLine(rulerOf(program))
{
    m_row = new OvTimeProgramWidget(this);
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {MsgLayerAdded, MsgLayerDeleted, MsgCurrentFile, MsgCurrentLayer, MsgPlayAction, MsgRenamed,
                   MsgCurrentControl, MsgDurationSet})
        bus->subscribe(this, id);
    takeLayers();
    m_row->setPlaying(isPlaying());
}

OvTimeLineProgram::~OvTimeLineProgram()
{
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
    delete m_row;
    const auto nodes = std::exchange(m_layers, {});
    qDeleteAll(nodes);
}

OvTimeLine *OvTimeLineProgram::rulerOf(OvProgramItem *program)
{
    // One ruler per program, living as long as the program: a program shown
    // again keeps its zoom and pointer.
    if (!program->timeLine())
        program->setTimeLine(new OvTimeLine(program, program));
    return program->timeLine();
}

void OvTimeLineProgram::takeLayers()
{
    for (const auto &layer : m_program->getLayers())
        addLayerDone(layer.get());
}

bool OvTimeLineProgram::isMainProgram(const OvProgramItem *program)
{
    return program && program->invokeType() == 0 && program->dataType() != 2;
}

OvTimeLineLayer *OvTimeLineProgram::layerNode(const OvProgramLayerItem *layer) const
{
    return m_layers.value(const_cast<OvProgramLayerItem *>(layer));
}

int OvTimeLineProgram::duration() const { return m_timeLine ? m_timeLine->duration() : 0; }
bool OvTimeLineProgram::inputDuration() { return m_program->intputDuration(); }
QString OvTimeLineProgram::name() const { return m_program->getName(); }
qint64 OvTimeLineProgram::insertOffset() const { return m_program->getInsertOffset(); }
bool OvTimeLineProgram::hasLayerName(const QString &name) const { return m_program->hasLayerName(name); }
bool OvTimeLineProgram::isMain() const { return isMainProgram(m_program); }
bool OvTimeLineProgram::isPlaying() const { return m_program->isProgramPlaying(); }

void OvTimeLineProgram::addLayerDone(OvProgramLayerItem *item)
{
    if (!item || m_layers.contains(item))
        return;
    auto *node = new OvTimeLineLayer(item, this);
    m_layers.insert(item, node);
    m_row->addLayerRow(item->index(), node->row(), item->height());
}

void OvTimeLineProgram::removeLayerDone(OvProgramLayerItem *item)
{
    OvTimeLineLayer *node = m_layers.take(item);
    if (!node)
        return;
    m_row->removeLayerRow(node->row());
    // A message handled for this layer later in the same turn still finds
    // the node.
    node->forgetLayer();
    node->deleteLater();
}

void OvTimeLineProgram::selectLayerDone(OvProgramLayerItem *item)
{
    if (OvTimeLineLayer *node = m_layers.value(item))
        m_row->selectLayerRow(node->row());
}

void OvTimeLineProgram::setCurrentCellNode(QObject *node)
{
    m_currentCell = node;
    OvTimeCellItem *cell = nullptr;
    if (auto *file = qobject_cast<OvTimeLineFile *>(node))
        cell = file->cell();
    else if (auto *control = qobject_cast<OvTimeLineControl *>(node))
        cell = control->cell();
    m_row->onCurrentCellChanged(cell);
}

void OvTimeLineProgram::currentFileDone(OvProgramFileItem *file)
{
    if (!file) {
        setCurrentCellNode(nullptr);
        return;
    }
    if (file->program() != m_program)
        return;
    OvTimeLineLayer *layer = m_layers.value(file->layer());
    if (QObject *node = layer ? layer->fileNode(file) : nullptr)
        setCurrentCellNode(node);
}

void OvTimeLineProgram::currentControlDone(OvControlItem *control)
{
    if (!control) {
        setCurrentCellNode(nullptr);
        return;
    }
    OvProgramLayerItem *layer = control->layer();
    if (!layer || layer->program() != m_program)
        return;
    OvTimeLineLayer *node = m_layers.value(layer);
    if (QObject *cell = node ? node->controlNode(control) : nullptr)
        setCurrentCellNode(cell);
}

void OvTimeLineProgram::playActionDone(QEvent *event)
{
    // The program's report: (state code, program GUID), sent by the program.
    const auto *report = OvTimeLinePayload::value<std::pair<int, QString>>(event);
    if (!report)
        return;
    if (OvSafeObject::castGet<OvProgramItem>(report->second) != m_program)
        return;
    const int command = report->first;
    if (command == PlayCommandOther || command == PlayCommandOther2)
        return;
    const bool playing = command == 0;
    m_row->setPlaying(playing);
    if (playing) {
        m_timeLine->startRefresh();
    } else if (m_timeLine->isRefreshing()) {
        // Where play ended; a pointer the user set stopped the refresh itself
        // and stays where it was put.
        m_timeLine->stopRefresh();
        m_timeLine->slot_refreshPointTime();
    }
}

void OvTimeLineProgram::customEvent(QEvent *event)
{
    using namespace OvTimeLinePayload;
    switch (int(event->type())) {
    case MsgLayerAdded:
        if (auto *layer = pointerOf<OvProgramLayerItem>(event); layer && layer->program() == m_program)
            addLayerDone(layer);
        break;
    case MsgLayerDeleted:
        // The layer may already be half gone: only its address is compared.
        if (auto *layer = pointerOf<OvProgramLayerItem>(event))
            removeLayerDone(layer);
        break;
    case MsgCurrentLayer:
        if (auto *layer = pointerOf<OvProgramLayerItem>(event); layer && m_layers.contains(layer))
            selectLayerDone(layer);
        break;
    case MsgPlayAction:
        playActionDone(event);
        break;
    case MsgCurrentFile: {
        OvProgramFileItem *file = nullptr;
        if (pointer(event, &file))
            currentFileDone(file);
        break;
    }
    case MsgCurrentControl: {
        OvControlItem *control = nullptr;
        if (pointer(event, &control))
            currentControlDone(control);
        break;
    }
    case MsgRenamed:
        if (pointerOf<OvProgramItem>(event) == m_program)
            m_row->refreshName();
        break;
    case MsgDurationSet:
        if (pointerOf<OvProgramItem>(event) == m_program) {
            m_row->updateScrollRange();
            m_row->refreshTimeLabels();
        }
        break;
    default:
        QObject::customEvent(event);
    }
}
