#include "stage/OvStageManagerControl.h"

#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "programs/OvProgramItem.h"

namespace {

OvStageItem *stageOf(const QString &guid)
{
    return OvStageManager::instance()->stage(guid);
}

} // namespace

OvStageManagerControl *OvStageManagerControl::shared()
{
    static OvStageManagerControl control;
    return &control;
}

bool OvStageManagerControl::hasStage(const QString &guid) const
{
    return stageOf(guid) != nullptr;
}

bool OvStageManagerControl::setCurrentStage(const QString &guid)
{
    OvStageItem *stage = stageOf(guid);
    if (stage)
        OvStageManager::instance()->setCurrentStage(stage);
    return stage != nullptr;
}

void OvStageManagerControl::play(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->play(clock);
    else
        OvStageControl::play(guid, clock);
}

void OvStageManagerControl::pause(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->pause(clock);
    else
        OvStageControl::pause(guid, clock);
}

void OvStageManagerControl::stop(const QString &guid, qint64 clock)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->stop(clock);
    else
        OvStageControl::stop(guid, clock);
}

void OvStageManagerControl::black(const QString &guid, bool black, qint64 clock, std::function<void()> done)
{
    if (OvStageItem *stage = stageOf(guid))
        stage->black(black, clock, std::move(done));
    else
        OvStageControl::black(guid, black, clock, std::move(done));
}

bool OvStageManagerControl::isCurrentProgramPlaying(const QString &guid) const
{
    const OvStageItem *stage = stageOf(guid);
    const OvProgramItem *program = stage ? stage->currentProgram() : nullptr;
    return program && program->isProgramPlaying();
}

void OvStageManagerControl::showLastProgramCanvas(const QString &guid)
{
    OvStageItem *stage = stageOf(guid);
    const QList<OvProgramItem *> programs = stage ? stage->programsInStage() : QList<OvProgramItem *>();
    if (!programs.isEmpty() && programs.last()->renderCanvas())
        stage->setCurrentCanvas(programs.last()->renderCanvas());
    else if (!stage)
        OvStageControl::showLastProgramCanvas(guid);
}
