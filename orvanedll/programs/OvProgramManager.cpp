#include "programs/OvProgramManager.h"

#include "programs/OvProgramManagerSlot.h"
#include "shell/OvStartupHooks.h"

#include "programs/IProgramRegistry.h"
#include "programs/OvControlItem.h"
#include "programs/OvProgFileCoreReplacer.h"
#include "programs/OvProgramClasses.h"
#include "programs/OvProgramCommands.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "network/OvNetPointer.h"
#include "programs/W6ProgramItem.h"

#include "media/E_MediaType.h"
#include "media/OvVideoPlayerLoader.h"

#include "shell/OvUserOperations.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvAnyDataEvent.h"
#include "safeobject/OvGuid.h"
#include "singleton/Instance.h"

#include "interfaces/IOrvaneMedia.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcTiming, "Timing")

namespace {

// Numbers of the timed call sites in the "TimerDebug" lines.
enum TimedSite { SiteAddMedia = 1, SiteAddFromPack = 2, SiteCreateFileItem = 3 };

void logTiming(int site, const char *operation, const QElapsedTimer &timer)
{
    if (lcTiming().isDebugEnabled())
        qCDebug(lcTiming, "TimerDebug[%d:%s]:%dms", site, operation, int(timer.elapsed()));
}

// The manager exists before the main window.
const bool managerHook = earlySingletonHooks().add(OvEarlySingleton::ProgramManager,
                                                   [] { OvProgramManager::instance(); });

} // namespace

OvProgramManager *OvProgramManager::instance()
{
    return Instance<OvProgramManager>::instance();
}

OvProgramManager *OvProgramManager::existing()
{
    return Instance<OvProgramManager>::existing();
}

OvProgramManager::OvProgramManager()
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->subscribe(this, MsgRemoveFile);
    bus->subscribe(this, MsgProjectClosing);
    bus->subscribe(this, MsgDebugToolSwitched);
    OvProgramManagerSlot::set(this);
}

OvProgramManager::~OvProgramManager()
{
    OvProgramManagerSlot::set(nullptr);
    if (OvMsgEngine *bus = OvMsgEngine::existing())
        bus->removeReceiver(this);
}

void OvProgramManager::setRegistry(std::shared_ptr<IProgramRegistry> registry)
{
    std::shared_ptr<IProgramRegistry> previous = std::move(m_registry);
    m_registry = std::move(registry);
    if (m_registry) {
        for (OvProgramItem *program : m_unregistered)
            m_registry->adoptProgram(program);
        m_unregistered.clear();
    }
    previous.reset();
}

IProgramClassMaker *OvProgramManager::classMaker()
{
    return OvProgramClasses::instance();
}

void OvProgramManager::enlist(OvProgramItem *program)
{
    if (!program)
        return;
    if (m_registry)
        m_registry->adoptProgram(program);
    else if (!m_unregistered.contains(program))
        m_unregistered.append(program);
}

void OvProgramManager::discharge(OvProgramItem *program)
{
    m_unregistered.removeAll(program);
    if (m_registry)
        m_registry->forgetProgram(program);
    if (m_currentFile && m_currentFile->program() == program)
        setCurrentFile(nullptr);
}

OvProgramFileItem *OvProgramManager::addMedia2Program(const QString &guid, OvMediaItemBase *media,
                                                      IOrvaneRenderObject *core, OvProgramLayerItem *layer,
                                                      const PointRect &rect, int where, bool visible, bool create)
{
    QElapsedTimer timer;
    timer.start();
    OvProgramFileItem *made =
        m_registry ? m_registry->addMediaFile(guid, media, core, layer, rect, where, visible, create) : nullptr;
    logTiming(SiteAddMedia, "OvProgramManager::addMedia2Program", timer);
    // A new placement is announced like a clone, so the canvas editor takes
    // its rectangle; a replacement (no creation) announces its item itself
    // once it has taken the old one's settings.
    if (made && create)
        OvMsgEngine::instance()->sendMessage(made, OvProgramFileItem::MsgCloned, made, false);
    return made;
}

OvProgramFileItem *OvProgramManager::addMedia2Program(const OvDataPack &filePack, IOrvaneRenderObject *core,
                                                      OvProgramLayerItem *layer, bool visible, bool create)
{
    QElapsedTimer timer;
    timer.start();
    OvProgramFileItem *made = nullptr;
    if (m_registry) {
        st_ProgramFileInfoStru record;
        record.fromPack(filePack);
        made = m_registry->addFileFromPack(filePack, record, core, layer, visible, create);
    }
    logTiming(SiteAddFromPack, "OvProgramManager::addMedia2Program", timer);
    return made;
}

std::shared_ptr<OvProgramFileItem> OvProgramManager::createProgFileItem(const OvDataPack &filePack,
                                                                        OvProgramItem *program,
                                                                        IOrvaneRenderObject *core)
{
    QElapsedTimer timer;
    timer.start();
    std::shared_ptr<OvProgramFileItem> made =
        m_registry ? m_registry->createProgFileItem(filePack, program, core) : nullptr;
    logTiming(SiteCreateFileItem, "OvProgramManager::createProgFileItem", timer);
    return made;
}

OvProgramItem *OvProgramManager::createProgram(const OvDataPack &programPack, bool w6)
{
    return m_registry ? m_registry->createProgram(programPack, w6) : nullptr;
}

bool OvProgramManager::removeProgram(OvProgramItem *program)
{
    if (!program || !m_registry)
        return false;
    if (m_currentFile && m_currentFile->program() == program)
        setCurrentFile(nullptr);
    // A program removed while it performs gives its canvas back first, so
    // that its stage keeps no canvas of a program that is gone.
    if (m_registry->programs().contains(program) && program->performStage())
        program->close();
    return m_registry->removeProgram(program);
}

bool OvProgramManager::removeProgramById(const QString &guid)
{
    return removeProgram(OvSafeObject::castGet<OvProgramItem>(guid));
}

bool OvProgramManager::removeStagePrograms(OvStageItem *stage)
{
    if (!stage)
        return true;
    for (OvProgramItem *program : stage->programsInStage())
        removeProgram(program);
    return true;
}

void OvProgramManager::closeAllPrograms()
{
    const QList<OvProgramItem *> all = programs();
    for (OvProgramItem *program : all) {
        program->pause(OvVideoPlayerLoader::instance()->queryRenderStat(0));
        removeProgram(program);
    }
}

void OvProgramManager::swapPrograms(OvProgramItem *first, OvProgramItem *second)
{
    if (m_registry)
        m_registry->swapPrograms(first, second);
}

QList<OvProgramItem *> OvProgramManager::programs() const
{
    return m_registry ? m_registry->programs() : m_unregistered;
}

QList<OvProgramItem *> OvProgramManager::stagePrograms(const QString &stageGuid) const
{
    OvStageItem *stage = OvStages::shared()->stage(stageGuid);
    return stage ? stage->programsInStage() : QList<OvProgramItem *>();
}

QList<OvProgramItem *> OvProgramManager::realStagePrograms() const
{
    return stagePrograms(OvStageItem::realOutputGuid);
}

QList<OvProgramItem *> OvProgramManager::preeditStagePrograms() const
{
    return stagePrograms(OvStageItem::preeditGuid);
}

OvProgramItem *OvProgramManager::currentCanvasProgram() const
{
    return OvStages::shared()->currentCanvasProgram();
}

OvProgramItem *OvProgramManager::programOfCore(const void *coreProgram) const
{
    if (!coreProgram)
        return nullptr;
    if (m_registry)
        return m_registry->programOfCore(coreProgram);
    for (OvProgramItem *program : m_unregistered) {
        if (program->coreObj() == coreProgram)
            return program;
    }
    return nullptr;
}

OvProgramItem *OvProgramManager::programAt(int index) const
{
    return m_registry ? m_registry->programAt(index) : m_unregistered.value(index);
}

OvProgramFileItem *OvProgramManager::fileAt(int n) const
{
    if (n < 0)
        return nullptr;
    for (OvProgramItem *program : programs()) {
        const QList<OvProgramFileItem *> files = program->getAllFiles();
        if (n < files.size())
            return files.at(n);
        n -= files.size();
    }
    return nullptr;
}

int OvProgramManager::totalFileCount() const
{
    int total = 0;
    for (OvProgramItem *program : programs())
        total += program->fileCount();
    return total;
}

void OvProgramManager::setCurrentFile(OvProgramFileItem *file)
{
    if (file == m_currentFile)
        return;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (m_currentControl) {
        m_currentControl = nullptr;
        bus->sendMessage(MsgCurrentControl, static_cast<OvControlItem *>(nullptr), false);
    }
    m_currentFile = file;
    bus->sendMessage(MsgCurrentFile, file, false);
}

void OvProgramManager::setCurrentControl(OvControlItem *control)
{
    if (control == m_currentControl)
        return;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (m_currentFile) {
        m_currentFile = nullptr;
        bus->sendMessage(MsgCurrentFile, static_cast<OvProgramFileItem *>(nullptr), false);
    }
    m_currentControl = control;
    bus->sendMessage(MsgCurrentControl, control, false);
}

void OvProgramManager::fileGone(const OvProgramFileItem *file)
{
    if (file && file == m_currentFile)
        setCurrentFile(nullptr);
}

void OvProgramManager::controlGone(const OvControlItem *control)
{
    if (control && control == m_currentControl)
        setCurrentControl(nullptr);
}

void OvProgramManager::showProgramCanvas(OvProgramItem *program)
{
    if (program && program->performStage() && program->renderCanvas())
        OvStages::shared()->showCanvas(program->performStage(), program->renderCanvas());
}

OvDataPack OvProgramManager::fileProgressPacks() const
{
    OvDataPack packs;
            packs.setName(QStringLiteral("AllFileProgressPacks"));
    for (OvProgramItem *program : programs()) {
        for (OvProgramFileItem *file : program->getAllFiles()) {
            OvDataPack child;
            child.setName(QStringLiteral("FileProgress"));
            child.setValue(QStringLiteral("guid"), file->guid());
            child.setValue(QStringLiteral("progress"), file->coreObj() ? file->corePosition() : qint64(0));
            child.setValue(QStringLiteral("playStatus"), file->playState());
            packs.appendChild(child);
        }
    }
    return packs;
}

OvDataPack OvProgramManager::playAlignmentPacks() const
{
    OvDataPack packs;
            packs.setName(QStringLiteral("PlayAlignmentPacks"));
    for (OvProgramItem *program : programs()) {
        for (OvProgramFileItem *file : program->getAllFiles()) {
            int64_t clock = 0;
            int64_t position = 0;
            int32_t status = 0;
            IOrvaneMedia *core = file->coreObj();
            if (!core || FAILED(core->GetSyncInfo(&clock, &position, &status)))
                clock = position = status = 0;
            OvDataPack child;
            child.setName(QStringLiteral("FilePlayAlignment"));
            child.setValue(QStringLiteral("guid"), file->guid());
            child.setValue(QStringLiteral("llSyncClock"), qint64(clock));
            child.setValue(QStringLiteral("llSyncPos"), qint64(position));
            child.setValue(QStringLiteral("iSyncPlayStatus"), int(status));
            packs.appendChild(child);
        }
    }
    return packs;
}

void OvProgramManager::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    switch (int(event->type())) {
    case MsgProjectClosing:
        setCurrentFile(nullptr);
        return;
    case MsgRemoveFile: {
        const QString *guid = message ? message->valueAs<QString>() : nullptr;
        if (auto *file = guid ? OvSafeObject::castGet<OvProgramFileItem>(*guid) : nullptr) {
            if (OvProgramLayerItem *layer = file->layer())
                layer->removeFile(file);
        }
        return;
    }
    case MsgDebugToolSwitched:
        removeDebugItems();
        return;
    default:
        return;
    }
}

void OvProgramManager::removeDebugItems()
{
    for (OvProgramItem *program : programs()) {
        const QList<OvProgramFileItem *> debugItems =
            program->getFiles([](OvProgramFileItem *file) { return (file->mediaType() & MT_Debug) != 0; });
        for (OvProgramFileItem *file : debugItems)
            OvUserOperations::shared()->removeProgramFile(file->guid());
    }
}

int OvProgramManager::preeditReplaceAllFileCore()
{
    OvNetPointer point(QStringLiteral("?preeditReplaceAllFileCore@OvProgramManager@@QEAAXXZ"));
    OvStageItem *stage = OvStages::shared()->stage(OvStageItem::preeditGuid);
    if (!stage)
        return 0;
    // The replacer waits and runs events: a program may close meanwhile.
    QList<QPointer<OvProgramItem>> programs;
    for (OvProgramItem *program : stage->programsInStage())
        programs.append(program);
    int replaced = 0;
    for (const QPointer<OvProgramItem> &program : programs) {
        if (!program || program->isW6() || dynamic_cast<W6ProgramItem *>(program.data()))
            continue;
        OvProgFileCoreReplacer::batchPackReplace(program);
        ++replaced;
    }
    return replaced;
}

int OvProgramManager::replaceMedia(const MediaSwitch &change, const QMap<QString, QString> &fileIds, bool)
{
    if (change.oldId.isEmpty() || change.newId.isEmpty() || change.oldId == change.newId)
        return 0;
    int switched = 0;
    for (OvProgramItem *program : programs()) {
        for (const OvProgramItem::LayerPtr &layer : program->getLayers()) {
            for (const auto &file : layer->fileList()) {
                if (file->record().resourceid != change.oldId)
                    continue;
                const QString newFileId = fileIds.value(file->guid(), createGuid());
                if (switchFile(layer.get(), file.get(), change, newFileId))
                    ++switched;
            }
        }
    }
    return switched;
}

bool OvProgramManager::switchFile(OvProgramLayerItem *layer, OvProgramFileItem *file, const MediaSwitch &change,
                                  const QString &newFileId)
{
    const bool playing = isPlaying(file);
    OvProgramFileItem *made = placeReplacement(layer, file, change, newFileId);
    if (!made)
        return false;
    removeReplaced(file);
    // The new file takes over where the old one was playing: it plays on
    // with its program instead of standing on its first frame.
    if (playing)
        playReplacement(made);
    return true;
}

bool OvProgramManager::isPlaying(const OvProgramFileItem *file)
{
    // A file asked to play whose core has not started yet counts as playing,
    // one asked to pause or stop whose core still runs does not.
    if (const int pending = file->pendingPlayState())
        return pending == OvProgramFileItem::Playing;
    if (file->playState() == OvProgramFileItem::Playing)
        return true;
    int32_t state = 0;
    IOrvaneMedia *core = file->coreObj();
    return core && SUCCEEDED(core->GetPlayStatus(&state)) && (state == PS_PLAYING || state == PS_LOOPED);
}
