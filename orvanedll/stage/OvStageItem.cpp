#include "stage/OvStageItem.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderWindow.h"

#include "media/OvCoreCaptureAsync.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvScreenAreas.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <string>
#include <vector>

const QString OvStageItem::realOutputGuid = QStringLiteral("{149E763C-327B-4438-A932-65C8D4131485}");
const QString OvStageItem::preeditGuid = QStringLiteral("{2C9AD52A-8AD8-42CD-B2AE-22F718A46C62}");
const QString OvStageItem::w6RealGuid = QStringLiteral("{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}");
const QString OvStageItem::w6PreviewGuid = QStringLiteral("{0707F2BA-3C29-49E9-929E-302A33AF785F}");

OvStageItem::OvStageItem(const QString &id, const QString &name, QObject *parent)
    : QObject(parent), m_name(name)
{
    setSafeId(id);
    OvMsgEngine::instance()->subscribe(this, MsgProgramPlayAction);
    insertCanvas(createGuid(), name + QStringLiteral("#BackgroundCanvas"), -1);
}

OvStageItem::OvStageItem() = default;

OvStageItem::~OvStageItem()
{
    OvSafeObject::invalidate(this);
    OvMsgEngine::instance()->unsubscribe(this, MsgProgramPlayAction);
    const QList<OvCanvasItem *> canvases = m_canvases;
    m_canvases.clear();
    m_current = nullptr;
    for (OvCanvasItem *canvas : canvases) {
        if (canvas->firstStage() == this)
            delete canvas;
        else
            canvas->removeStage(this);
    }
}

bool OvStageItem::isReal() const
{
    const QString id = guid();
    return id == realOutputGuid || id == w6RealGuid;
}

bool OvStageItem::isPreedit() const
{
    const QString id = guid();
    return id == preeditGuid || id == w6PreviewGuid;
}

bool OvStageItem::isW6() const
{
    const QString id = guid();
    return id == w6RealGuid || id == w6PreviewGuid;
}

// ---------------------------------------------------------------- canvases

OvCanvasItem *OvStageItem::insertCanvas(const QString &id, const QString &name, int position)
{
    auto *canvas = new OvCanvasItem(id, name, canvasWidth, canvasHeight);
    insertCanvas(canvas, position);
    return canvas;
}

void OvStageItem::insertCanvas(OvCanvasItem *canvas, int position)
{
    if (!canvas)
        return;
    if (canvas->firstStage())
        canvas->addStage(this);
    else
        canvas->setFirstStage(this);
    const int index = position < 1 ? 1 : std::min(position, int(m_canvases.size()));
    m_canvases.insert(std::min(index, int(m_canvases.size())), canvas);
    OvMsgEngine::instance()->sendPointer(this, MsgCanvasInserted, static_cast<void *>(canvas), false);
    setCurrentCanvas(canvas);
}

void OvStageItem::removeCanvas(OvCanvasItem *canvas)
{
    if (!canvas || !m_canvases.removeOne(canvas))
        return;
    OvMsgEngine::instance()->sendPointer(this, MsgCanvasRemoved, static_cast<void *>(canvas), false);
    if (m_current == canvas)
        setCurrentCanvas(m_canvases.isEmpty() ? nullptr : m_canvases.last());
    if (canvas->firstStage() == this)
        delete canvas;
}

void OvStageItem::setCurrentCanvas(OvCanvasItem *canvas)
{
    if (canvas && !m_canvases.contains(canvas))
        return;
    m_current = canvas;
    OvMsgEngine::instance()->sendPointer(MsgCurrentCanvasChanged, static_cast<void *>(this), false);
}

OvProgramItem *OvStageItem::currentProgram() const
{
    return m_current ? m_current->program() : nullptr;
}

QList<OvCanvasItem *> OvStageItem::canvasInStage(bool withBackground) const
{
    QList<OvCanvasItem *> canvases = m_canvases;
    if (!withBackground && !canvases.isEmpty())
        canvases.removeFirst();
    return canvases;
}

// ---------------------------------------------------------------- programs

OvCanvasItem *OvStageItem::beginPerform(OvProgramItem *program)
{
    if (!program)
        return nullptr;
    OvCanvasItem *canvas = insertCanvas(createGuid(), QStringLiteral("Canvas_") + program->getName(), -1);
    canvas->setProgram(program);
    return canvas;
}

void OvStageItem::endPerform(OvProgramItem *program)
{
    if (!program || program->performStage() != this)
        return;
    OvCanvasItem *canvas = program->renderCanvas();
    if (!canvas)
        return;
    // The owner lets go last: its removal deletes the canvas.
    QList<OvStageItem *> stages = canvas->otherStages();
    canvas->setProgram(nullptr);
    stages.append(this);
    for (OvStageItem *stage : std::as_const(stages))
        stage->removeCanvas(canvas);
}

QList<OvProgramItem *> OvStageItem::programsInStage() const
{
    QList<OvProgramItem *> programs;
    for (OvCanvasItem *canvas : m_canvases) {
        if (OvProgramItem *program = canvas->program())
            programs.append(program);
    }
    return programs;
}

OvProgramItem *OvStageItem::firstProgram() const
{
    const QList<OvProgramItem *> programs = programsInStage();
    return programs.isEmpty() ? nullptr : programs.first();
}

int OvStageItem::indexOfFile(const OvProgramFileItem *file) const
{
    int first = 0;
    for (OvProgramItem *program : programsInStage()) {
        if (file && file->program() == program) {
            const int index = program->getFileIndexInProgram(file);
            return index < 0 ? -1 : first + index;
        }
        first += program->fileCount();
    }
    return -1;
}

template <class Action>
void OvStageItem::forEachProgram(Action action) const
{
    for (OvCanvasItem *canvas : m_canvases) {
        if (OvProgramItem *program = canvas->program())
            action(program);
    }
}

void OvStageItem::play(qint64 time)
{
    forEachProgram([time](OvProgramItem *program) { program->play(time); });
}

void OvStageItem::pause(qint64 time)
{
    forEachProgram([time](OvProgramItem *program) { program->pause(time); });
}

void OvStageItem::stop(qint64 time)
{
    forEachProgram([time](OvProgramItem *program) { program->stop(time); });
}

void OvStageItem::setPlayState(StagePlayState state)
{
    m_playState = state;
    OvMsgEngine::instance()->sendMessage(this, MsgPlayStateChanged, int(state), true);
}

void OvStageItem::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (!message || int(event->type()) != MsgProgramPlayAction)
        return;
    if (const auto *report = message->valueAs<std::pair<int, QString>>())
        followProgramState(report->first, report->second);
}

void OvStageItem::followProgramState(int state, const QString &programId)
{
    if (state < 0 || state > 2)
        return;
    auto *program = OvSafeObject::castGet<OvProgramItem>(programId);
    if (!program || !m_canvases.contains(program->renderCanvas()) || program->invokeType() != 0)
        return;
    setPlayState(state);
}

// ---------------------------------------------------------------- capture

PointRect OvStageItem::captureArea(CaptureMode mode) const
{
    QList<PointRect> areas;
    if (mode == 0) {
        forEachProgram([&areas](OvProgramItem *program) {
            for (OvProgramFileItem *file : program->getAllFiles()) {
                OvRenderRectBase *rect = file->renderRect();
                if (rect && rect->isVisible())
                    areas.append(rect->info().dstRect);
            }
        });
    } else if (mode == 1) {
        areas = OvScreenAreas::shared()->outputAreas();
    } else {
        return PointRect{};
    }
    return OvPointRectGeometry::boundingPointRect(areas);
}

bool OvStageItem::capture(const QString &path, CaptureMode mode, int width, int height)
{
    return capture(path, captureArea(mode), width, height);
}

bool OvStageItem::capture(const QString &path, const PointRect &area, int width, int height)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    if (!core)
        return false;
    std::vector<IOrvaneRenderObject *> objects;
    for (OvCanvasItem *canvas : m_canvases)
        objects.push_back(canvas->renderObject());
    std::vector<PointRect> areas(objects.size(), area);
    const std::wstring file = path.toStdWString();
    return core->Capture(objects.data(), areas.data(), DWORD(objects.size()), width, height, file.c_str()) >= 0;
}

bool OvStageItem::captureAsync(const QString &path, CaptureMode mode, int width, int height, QObject *context,
                               std::function<void(bool written)> done)
{
    std::vector<IOrvaneRenderObject *> objects;
    for (OvCanvasItem *canvas : m_canvases)
        objects.push_back(canvas->renderObject());
    std::vector<PointRect> areas(objects.size(), captureArea(mode));
    return OvCoreCaptureAsync::capture(std::move(objects), std::move(areas), width, height, path, context,
                                       std::move(done));
}

OvRenderEditWidget *OvStageItem::showingEditor() const
{
    for (QWidget *widget = m_performWindow ? m_performWindow->widget() : nullptr; widget;
         widget = widget->parentWidget())
        if (auto *editor = qobject_cast<OvRenderEditWidget *>(widget))
            return editor;
    return nullptr;
}

void OvStageItem::setRecordFrameVisible(bool visible, bool withFiles)
{
    if (!m_recordFrame)
        return;
    m_recordFrame->setFrameVisible(OvRenderRectBase::Border, visible);
    m_recordFrame->setVisible(visible, true);
    OvRenderEditWidget *editor = showingEditor();
    if (!editor)
        return;
    // With the files, the shown frame is the one rectangle the operator
    // edits; without, the frame is not editable and the files keep theirs.
    editor->clearSelection();
    editor->setCurrentRect(nullptr);
    editor->setRectEditDisabled(m_recordFrame, !withFiles);
    forEachProgram([editor, disabled = visible && withFiles](OvProgramItem *program) {
        for (OvProgramFileItem *file : program->getAllFiles())
            if (OvRenderRectBase *rect = file->renderRect())
                editor->setRectEditDisabled(rect, disabled);
    });
}
