// The programs opened from a pre-plan: their list, what their opening and
// removal change (using state, used, the stage selections of the media
// manager), playing them, and firing the pre-plans beside the current one.
#include "library/OvPrePlanMediaItem.h"

#include "library/OvLibraryLog.h"
#include "library/OvLibraryMessages.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvProjectImages.h"
#include "library/OvRemoteCueReport.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"

#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"

QList<OvProgramItem *> OvPrePlanMediaItem::cloneSourcePrograms() const
{
    OvPrePlanMediaItem *source = cloneSource();
    if (!source || !OvProjectImages::isProjectOpen())
        return {};
    return source->programs(false);
}

OvDataPack OvPrePlanMediaItem::programPackFor(bool w6Stage) const
{
    const int index = w6Stage ? 1 : 0;
    return index < programPack().childCount() ? programPack().children().at(index) : OvDataPack();
}

void OvPrePlanMediaItem::releaseProgramCores()
{
    releaseAll();
}

void OvPrePlanMediaItem::addProgram(OvProgramItem *program)
{
    if (!program || m_programs.contains(program))
        return;
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, programOpenedMessage, program);
    bus->subscribe(this, programRemovedMessage, program);
    m_programs.append(program);
}

QList<OvProgramItem *> OvPrePlanMediaItem::programs(bool recursive) const
{
    QList<OvProgramItem *> list;
    for (const QPointer<OvProgramItem> &program : m_programs) {
        if (program)
            list.append(program.data());
    }
    if (recursive) {
        for (OvPrePlanMediaItem *clone : subPrePlans())
            list += clone->programs(false);
    }
    return list;
}

bool OvPrePlanMediaItem::isLoaded() const
{
    const QList<OvProgramItem *> list = programs(false);
    if (programPack().childCount() != list.size())
        return false;
    for (OvProgramItem *program : list) {
        if (!program->isLoaded())
            return false;
    }
    return true;
}

OvPrePlanMediaItem *OvPrePlanMediaItem::findForStage(const OvStageItem *stage, bool recursive)
{
    if (!stage)
        return nullptr;
    for (OvProgramItem *program : programs(false)) {
        if (program->performStage() == stage)
            return this;
    }
    if (recursive) {
        for (OvPrePlanMediaItem *clone : subPrePlans()) {
            if (OvPrePlanMediaItem *found = clone->findForStage(stage, true))
                return found;
        }
    }
    return nullptr;
}

void OvPrePlanMediaItem::playPrograms(bool play, qint64 clock)
{
    for (OvProgramItem *program : programs(false)) {
        if (play)
            program->play(clock);
        else
            program->pause(clock);
    }
}

void OvPrePlanMediaItem::stopPrograms(qint64 clock)
{
    for (OvProgramItem *program : programs(false))
        program->stop(clock);
}

void OvPrePlanMediaItem::refreshPackedFiles()
{
    OvDataPack pack = programPack();
    QList<OvDataPack> frozen;
    for (OvDataPack program : pack.children()) {
        if (!program.isBound())
            continue;
        // The copy leaves the binder behind, so the pre-plan no longer
        // follows the live program.
        frozen.append(program.clone());
        program.removeFromParent();
    }
    for (const OvDataPack &copy : frozen)
        pack.appendChild(copy);
}

OvPrePlanMediaItem *OvPrePlanMediaItem::ofProgram(const OvProgramItem *program)
{
    return program ? OvSafeObject::castGet<OvPrePlanMediaItem>(program->getProgramInfo().from) : nullptr;
}

void OvPrePlanMediaItem::refreshUsingState()
{
    m_usingFlags = 0;
    const QList<OvProgramItem *> list = programs(false);
    if (!list.isEmpty()) {
        OvProgramItem *first = list.first();
        const bool output = first->isOutput();
        if (first->invokeType() == 0)
            m_usingFlags = output ? UsingMainOnOutput : UsingMainElsewhere;
        else if (first->invokeType() == 1)
            m_usingFlags = output ? UsingInsertOnOutput : UsingInsertElsewhere;
    }
    for (OvPrePlanMediaItem *clone : subPrePlans())
        m_usingFlags |= clone->usingFlags();
    emit usingStateChanged();
    if (OvPrePlanMediaItem *source = cloneSource())
        source->refreshUsingState();
    if (createType() != PPCT_PrePlan || isInHiddenGroup())
        return;
    if (m_usingFlags & UsingMainOnOutput)
        OvRemoteCueReport::shared()->outputPrePlanChanged(guid());
    if (m_usingFlags & UsingMainElsewhere)
        OvRemoteCueReport::shared()->preeditPrePlanChanged(guid());
}

void OvPrePlanMediaItem::customEvent(QEvent *event)
{
    const int id = int(event->type());
    if (id != programOpenedMessage && id != programRemovedMessage) {
        OvMediaItemBase::customEvent(event);
        return;
    }
    const auto *message = dynamic_cast<OvDataEvent *>(event);
    // Only programs of the list are taken: the pointer is never followed
    // unless it is one of them.
    OvProgramItem *program = message ? listedProgram(message->data()) : nullptr;
    if (!program)
        return;
    if (id == programOpenedMessage)
        onProgramOpened(program);
    else
        onProgramRemoved(program);
}

OvProgramItem *OvPrePlanMediaItem::listedProgram(const void *pointer) const
{
    for (const QPointer<OvProgramItem> &program : m_programs) {
        if (program && program.data() == pointer)
            return program.data();
    }
    return nullptr;
}

void OvPrePlanMediaItem::onProgramOpened(OvProgramItem *program)
{
    OvPrePlanMediaItem *owner = ofProgram(program);
    if (!owner)
        return;
    owner->refreshUsingState();
    OvPrePlanMediaItem *root = cloneSource(true);
    OvStageItem *stage = program->performStage();
    const bool output = stage && stage->isReal();
    if (root && output)
        root->setUsed(true);
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    if (!manager)
        return;
    if (owner->createType() != PPCT_PrePlan) {
        if (output)
            manager->setRealKv(root);
        else
            manager->setPreeditKv(root);
    } else if (root && !root->isInHiddenGroup() && stage) {
        if (output)
            manager->setRealPrePlan(root);
        else if (stage->isPreedit())
            manager->setPreeditPrePlan(root);
    }
}

void OvPrePlanMediaItem::onProgramRemoved(OvProgramItem *program)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->unsubscribeSender(this, programOpenedMessage, program);
    bus->unsubscribeSender(this, programRemovedMessage, program);
    m_programs.removeAll(program);
    if (!cloneSource())
        refreshPackedFiles();
    refreshUsingState();
    if (!programs(false).isEmpty() || !isInHiddenGroup())
        return;
    // A clone lives while it plays: the media manager removes it now.
    releaseAll();
    if (OvProjectImages::isProjectOpen())
        bus->sendMessage(OvLibraryMessage::RemoveItemById, guid(), true);
}

void OvPrePlanMediaItem::openNext()
{
    openBeside(true);
}

void OvPrePlanMediaItem::openPrevious()
{
    openBeside(false);
}

void OvPrePlanMediaItem::openBeside(bool next)
{
    OvMediaLibraryManager *manager = OvMediaLibraryManager::library();
    if (!manager)
        return;
    const bool real = currentStageGuid() == OvStageItem::realOutputGuid;
    OvMediaItemBase *shown = real ? manager->realKv() : manager->preeditKv();
    if (!shown)
        shown = real ? manager->realPrePlan() : manager->preeditPrePlan();
    auto *current = qobject_cast<OvPrePlanMediaItem *>(shown);
    if (!current)
        return;
    if (OvPrePlanMediaItem *target = next ? current->nextOfRoot() : current->previousOfRoot())
        target->openOnCurrentStage();
}
