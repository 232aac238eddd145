// The programs of the stages as the project keeps them: one record per
// program naming the pre-plan it was opened from and its stage, rebuilt on
// load from the program pack that pre-plan keeps. A station taking over the
// master's project also gets the run state (what played, where, which page).
#include "programs/OvProgramManager.h"

#include "programs/IProgramRegistry.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLog.h"
#include "programs/OvProgramOfficeFileItem.h"
#include "programs/OvProgramPackNames.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvProgramSource.h"
#include "programs/OvStageItem.h"
#include "programs/OvStationWaits.h"
#include "programs/OvSwitchDetector.h"

#include "programs/OvProgramCommands.h"
#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"

#include "command/OvCommandFactory.h"
#include "command/OvTurningWait.h"
#include "command/OvCommandManager.h"
#include "msgbus/OvMsgEngine.h"
#include "safeobject/OvGuid.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

// The load of a project starts a program switch (the detector's 1157).
constexpr int MsgProgramLoadBegin = 1157;
// The most run-time file records one program record may carry.
constexpr int maxRunStateRecords = 100000;

// Each default pre-plan opens as a switch of its stage, and a pre-plan opens
// only once no switch runs: the second waits, turning events, for the first
// to end, at most this long. The switch of a project's programs loading ends
// only once the project is open, so nothing waits for that one.
constexpr int defaultSwitchWaitMs = 5000;

bool waitForIdleSwitch()
{
    OvSwitchDetector *detector = OvSwitchDetector::instance();
    if (detector->switchType() == OvSwitchDetector::ProgramSwitch)
        return false;
    return OvTurningWait::until([detector] { return detector->isIdle(); }, defaultSwitchWaitMs);
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

qint64 nextFrameTime()
{
    return OvVideoPlayerLoader::instance()->queryRenderStat(0);
}

bool allLoaded(const QStringList &programIds)
{
    for (const QString &id : programIds) {
        const OvProgramItem *program = OvSafeObject::castGet<OvProgramItem>(id);
        if (program && !program->isLoaded())
            return false;
    }
    return true;
}

// Polls, from the main thread's timers, until every listed program that
// still exists has loaded or the time is up, then runs `then` with whether
// they all loaded.
void whenLoaded(QObject *context, const QStringList &programIds, int timeoutMs, std::function<void(bool)> then)
{
    auto *poll = new QTimer(context);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, waited, programIds, timeoutMs, then] {
        const bool loaded = allLoaded(programIds);
        if (!loaded && waited->elapsed() < timeoutMs)
            return;
        poll->stop();
        poll->deleteLater();
        then(loaded);
    });
    poll->start(20);
}

} // namespace

OvDataPack OvProgramManager::programsPack() const
{
    OvDataPack pack;
    pack.setName(QStringLiteral("Programs"));
    if (!m_registry)
        return pack;
    for (OvProgramItem *program : m_registry->programs()) {
        if (program->switchFlag() == 2)
            continue;
        OvDataPack record;
        program->packdata(record);
        keepContentWithoutSource(program, record);
        pack.appendChild(record);
    }
    return pack;
}

// A program opened from no pre-plan (or from one gone since) has nothing to
// be rebuilt from: its record carries the program's own pack, layers, files
// and instructions, from which the open makes it again. Readers that know
// only the pre-plan form skip the record as before.
void OvProgramManager::keepContentWithoutSource(const OvProgramItem *program, OvDataPack &record)
{
    const QString from = program->getProgramInfo().from;
    if (!from.isEmpty() && OvSafeObject::castGet<OvProgramSource>(from))
        return;
    OvDataPack content = program->bindData().clone();
    content.setName(OvProgramPackNames::program);
    record.appendChild(content);
}

OvDataPack OvProgramManager::keptContentOf(const OvDataPack &record)
{
    // `child` of a missing name gives a fresh pack: only a content that is
    // there, with its layer list, counts.
    const auto holds = [](const OvDataPack &pack, const QString &name) {
        const QVector<OvDataPack> children = pack.children();
        return std::any_of(children.cbegin(), children.cend(),
                           [&name](const OvDataPack &child) { return child.name() == name; });
    };
    if (!holds(record, OvProgramPackNames::program))
        return OvDataPack::nullHandle();
    const OvDataPack content = record.child(OvProgramPackNames::program);
    if (!holds(content, OvProgramPackNames::layerList))
        return OvDataPack::nullHandle();
    return content.clone();
}

bool OvProgramManager::readFileRunStates(const QByteArray &bytes, FileRunStates &states)
{
    if (bytes.isEmpty())
        return true;
    OvDataPack records;
    QString error;
    if (!OvDataPack::tryFromByteArray(bytes, records, &error) || records.childCount() > maxRunStateRecords) {
        qCWarning(lcProgram).noquote() << "Run-time file records ignored:"
                                       << (error.isEmpty() ? QStringLiteral("too many records") : error);
        return false;
    }
    FileRunStates read;
    for (const OvDataPack &record : records.children()) {
        const QString guid = record.value(QStringLiteral("guid")).toString();
        if (guid.isEmpty())
            continue;
        FileRunState state;
        state.position = std::max<qint64>(0, record.value(QStringLiteral("llCurPos")).toLongLong());
        state.autoPlay = record.value(QStringLiteral("bAutoPlay")).toBool();
        state.page = record.runtimeValue(QStringLiteral("runtime_iCurrentPage"), 1).toInt();
        read.insert(guid, state);
    }
    // Applied only whole, so that a bad record changes nothing.
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        states.insert(it.key(), it.value());
    return true;
}

void OvProgramManager::applyFileRunState(OvProgramFileItem *file, const FileRunStates &states, qint64 loadStart,
                                         bool hereOnly)
{
    const auto found = file ? states.constFind(file->guid()) : states.constEnd();
    if (found == states.constEnd())
        return;
    const FileRunState &state = found.value();
    if (auto *single = dynamic_cast<OvProgramSingleFile *>(file)) {
        if (state.autoPlay)
            single->playCore(nextFrameTime());
        else
            single->pauseCore(nextFrameTime());
    }
    file->seekCore(state.position + (nowMs() - loadStart) + restoreLeadMs);
    if (file->mediaType() & OvProgramOfficeFileItem::kOfficeMask)
        OvProgramCommands::instance()->changeOfficePage(file, std::max(0, state.page - 1), hereOnly);
}

int OvProgramManager::loadPrograms(const OvDataPack &programs, bool restoreRunState,
                                   std::function<void(bool loadedInTime)> restored)
{
    const qint64 start = nowMs();
    OvMsgEngine::instance()->sendPointer(MsgProgramLoadBegin, nullptr, false);
    FileRunStates fileStates;
    QStringList made;
    for (const OvDataPack &record : programs.children()) {
        if (record.name() != QLatin1String("Program"))
            continue;
        const QString from = record.value(QStringLiteral("from")).toString();
        const QString stageId = record.value(QStringLiteral("stage")).toString();
        const bool playing = record.runtimeValue(QStringLiteral("runtime_bAutoPlay")).toBool();
        const int invokeType = record.value(QStringLiteral("invokeType"), 0).toInt();
        readFileRunStates(record.runtimeValue(QStringLiteral("runtime_files")).toByteArray(), fileStates);

        auto *preplan = from.isEmpty() ? nullptr : OvSafeObject::castGet<OvProgramSource>(from);
        auto *stage = OvSafeObject::castGet<OvStageItem>(stageId);
        const OvDataPack kept = preplan ? OvDataPack::nullHandle() : keptContentOf(record);
        if ((!preplan && !kept.isValid()) || !stage)
            continue;
        const OvDataPack programPack = preplan ? preplan->programPackFor(stage->isW6()) : kept;
        if (!programPack.isValid()) {
            qCWarning(lcProgram).noquote() << "Program of pre-plan" << from << "skipped: it has no program for"
                                           << (stage->isW6() ? "a W6 stage" : "the stage") << stageId;
            continue;
        }
        OvProgramItem *program = createProgram(programPack, stage->isW6());
        if (!program)
            continue;
        program->setInvokeType(invokeType);
        program->createProgCoreObj(OvVideoPlayerLoader::instance()->player());
        program->open(stage, true);
        program->setProgramPlaying(playing);
        made.append(program->safeId());
        if (preplan)
            preplan->releaseProgramCores();
    }
    // The load's own switch ends as the project opens: then the default
    // pre-plans open on the stages the project left empty.
    QTimer::singleShot(0, this, [this] { openDefaultPreplans(); });
    if (!restoreRunState || !m_registry)
        return made.size();

    for (OvProgramItem *program : m_registry->programs()) {
        if (program->isProgramPlaying())
            program->playEx(true, {}, 0);
        else
            program->pauseEx(true, {}, nextFrameTime());
    }
    // Station request 10001 on this station: the new programs have loaded.
    const QPointer<OvProgramManager> self(this);
    whenLoaded(this, made, loadedWaitMs, [self, fileStates, start, restored](bool loaded) {
        // Not every program loaded: their files are restored all the same.
        if (!loaded)
            OvStationWaits::reportTimeOut(OvStationWaits::ProgramsLoaded, QStringLiteral("this station"), loadedWaitMs,
                                          QStringLiteral("OvProgramManager::loadPrograms"));
        if (self && self->m_registry) {
            for (OvProgramItem *program : self->m_registry->programs()) {
                for (OvProgramFileItem *file : program->getAllFiles())
                    applyFileRunState(file, fileStates, start);
            }
        }
        if (restored)
            restored(loaded);
    });
    return made.size();
}

void OvProgramManager::openDefaultPreplans()
{
    const std::pair<const QString *, const char *> defaults[] = {
        {&OvStageItem::realOutputGuid, "Default_Preplan_Real"}, {&OvStageItem::preeditGuid, "Default_Preplan_Preedit"}};
    for (const auto &[stageId, preplanId] : defaults) {
        const QString preplan = QLatin1String(preplanId);
        if (!stagePrograms(*stageId).isEmpty() || !OvSafeObject::castGet<OvStageItem>(*stageId)
            || !OvSafeObject::castGet<OvProgramSource>(preplan))
            continue;
        if (!waitForIdleSwitch()) {
            qCWarning(lcProgram).noquote() << "Stage" << *stageId << "stays without its default pre-plan: a switch"
                                           << "of type" << OvSwitchDetector::instance()->switchType() << "runs";
            continue;
        }
        // Opened paused, the stage's default program is there to edit.
        if (OvCMD::CommandPtr open = OvProgramCommands::openPreplanCommand(preplan, *stageId, false))
            OvCMD::executeCommand(open);
        else
            qCInfo(lcProgram).noquote() << "The open-pre-plan command is not available: stage" << *stageId
                                        << "stays without its default pre-plan";
    }
}
