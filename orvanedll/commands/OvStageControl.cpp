#include "commands/OvStageControl.h"

#include "logging/OvLogging.h"
#include "programs/OvProgramItem.h"
#include "safeobject/OvSafeObject.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

namespace {
void noStageManager(const char *operation, const QString &guid)
{
    qCInfo(lcOrvane) << "No such stage here:" << operation << "of stage" << guid << "not done";
}
} // namespace

OvStageItem *OvStageControl::stageOf(const QString &guid)
{
    if (guid.isEmpty())
        return nullptr;
    if (OvStageItem *stage = OvStageManager::instance()->stage(guid))
        return stage;
    return OvSafeObject::castGet<OvStageItem>(guid);
}

bool OvStageControl::hasStage(const QString &guid) const
{
    return stageOf(guid) != nullptr;
}

bool OvStageControl::setCurrentStage(const QString &guid)
{
    OvStageItem *stage = stageOf(guid);
    if (!stage) {
        noStageManager("making current", guid);
        return false;
    }
    OvStageManager::instance()->setCurrentStage(stage);
    return true;
}

void OvStageControl::play(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->play(clock);
    else
        noStageManager("play", guid);
}

void OvStageControl::pause(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->pause(clock);
    else
        noStageManager("pause", guid);
}

void OvStageControl::stop(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->stop(clock);
    else
        noStageManager("stop", guid);
}

void OvStageControl::black(const QString &guid, bool black, qint64 clock, std::function<void()> done)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->black(black, clock, std::move(done));
    else
        noStageManager("black-out", guid);
}

bool OvStageControl::isCurrentProgramPlaying(const QString &guid) const
{
    OvStageItem *stage = stageOf(guid);
    OvProgramItem *program = stage ? stage->currentProgram() : nullptr;
    return program && program->isProgramPlaying();
}

void OvStageControl::showLastProgramCanvas(const QString &guid)
{
    OvStageItem *stage = stageOf(guid);
    const QList<OvCanvasItem *> canvases = stage ? stage->canvasInStage(false) : QList<OvCanvasItem *>();
    if (canvases.isEmpty()) {
        noStageManager("showing the last canvas", guid);
        return;
    }
    stage->setCurrentCanvas(canvases.last());
}
