#include "project/OvTimedPreplanOpener.h"

#include "project/OvScheduledManager.h"


#include "library/OvMediaLibraryManager.h"
#include "media/OvVideoPlayerLoader.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "shell/OvUserOperations.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "logging/OvLogging.h"
#include "library/OvPrePlanMediaItem.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"

namespace {
// The facade's open type of a pre-plan started by the schedule.
constexpr int scheduledOpenType = 2;
} // namespace

OvTimedPreplanOpener::OvTimedPreplanOpener(QObject *parent) : QObject(parent)
{
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->subscribe(this, OvScheduledManager::firedMessage);
}

bool OvTimedPreplanOpener::openPreplan(const QString &guid)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    auto *prePlan = library ? dynamic_cast<OvPrePlanMediaItem *>(library->itemById(guid)) : nullptr;
    if (!prePlan || !OvPrePlanMediaItem::openOnStage(prePlan, OvPrePlanMediaItem::currentStageGuid(),
                                                     scheduledOpenType, 0))
        return false;
    playCurrentStage();
    return true;
}

void OvTimedPreplanOpener::playCurrentStage()
{
    OvStageManager *stages = OvStageManager::instance();
    OvStageItem *stage = stages ? stages->currentStage() : nullptr;
    if (!stage)
        return;
    OvUserOperations::shared()->playStageFrom(stage->safeId(),
                                              OvVideoPlayerLoader::instance()->queryRenderStat(nextStartSlot));
}

void OvTimedPreplanOpener::customEvent(QEvent *event)
{
    if (int(event->type()) == OvScheduledManager::firedMessage)
        openPreplan(QString::fromLocal8Bit(static_cast<OvStringDataEvent *>(event)->text()));
    event->accept();
}
