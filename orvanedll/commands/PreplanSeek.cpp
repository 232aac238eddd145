#include "commands/PreplanSeek.h"

#include "commands/OvProgramTargets.h"
#include "commands/ProgramGroupSeek.h"
#include "commands/ProgramPlayPause.h"
#include "commands/ProgramPlayPauseEx.h"
#include "commands/ProgramSeek.h"

#include "library/OvPrePlanMediaItem.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvSDNetwork.h"

#include "command/OvCommandFactory.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QElapsedTimer>
#include <QMap>

namespace CmdImpl::Preplan {

namespace {

const OvCMD::CommandRegistration<PreplanSeek> preplanSeekRegistration(PreplanSeek::typeId);
constexpr int seekingOpFlag = 4;

bool hasShowingPeers()
{
    return OvSDNetwork::isInstalled() && !OvSDNetwork::shared()->connectionNames(PreplanSeek::showingRoles).isEmpty();
}

QList<OvProgramItem *> liveOf(const QStringList &guids)
{
    QList<OvProgramItem *> programs;
    for (const QString &guid : guids)
        if (auto *program = OvSafeObject::castGet<OvProgramItem>(guid))
            programs.append(program);
    return programs;
}

} // namespace

const QString PreplanSeek::pointName = QStringLiteral("?redo@PreplanSeek@Preplan@CmdImpl@@UEAAXXZ");

PreplanSeek::PreplanSeek(const QString &prePlanGuid, quint64 position) : m_prePlan(prePlanGuid), m_position(position)
{
    argWriter().text(m_prePlan).value(QVariant::fromValue(qulonglong(m_position)));
}

PreplanSeek::PreplanSeek(const OvDataPack &pack) : OvContentCommand(pack)
{
    OvContentArgReader reader(pack);
    m_prePlan = reader.text();
    m_position = reader.value().toULongLong();
    takeReadResult(reader);
    if (m_position > quint64(Program::Seek::longestPositionMs))
        refuseRead(QStringLiteral("a position of %1 ms").arg(m_position));
}

OvCMD::RemoteCommandAttributes PreplanSeek::attributes() const
{
    return OvCMD::RemoteCommandAttributes(0x27);
}

void PreplanSeek::redo()
{
    OvNetPointer point(pointName);
    auto *prePlan = m_prePlan.isEmpty() ? nullptr : OvSafeObject::castGet<OvPrePlanMediaItem>(m_prePlan);
    const QList<OvProgramItem *> opened = prePlan ? prePlan->programs(false) : QList<OvProgramItem *>();
    if (opened.isEmpty())
        return;
    // Every wait below runs events: the programs are found again after each.
    QStringList guids;
    QMap<QString, QStringList> playing;
    for (OvProgramItem *program : opened) {
        guids.append(program->guid());
        for (OvProgramFileItem *file : program->getFiles(
                 [](OvProgramFileItem *file) { return file->playState() == OvProgramFileItem::Playing; }))
            playing[program->guid()].append(file->guid());
    }
    for (OvProgramItem *program : opened)
        program->setOpFlag(seekingOpFlag);
    OvProgramManager::instance()->preeditReplaceAllFileCore();
    QMap<QString, bool> wasPlaying;
    for (OvProgramItem *program : liveOf(guids)) {
        program->setOpFlag(0);
        wasPlaying.insert(program->guid(), program->isProgramPlaying());
    }

    const qint64 pauseAt = OvProgramTargets::agreedMoment(point, 1052);
    OvProgramTargets::reportProgress(point, 1053);
    Program::GroupSeek::runHere(std::make_shared<Program::PlayPause>(guids, false, pauseAt));
    for (OvProgramItem *program : liveOf(guids))
        program->setProgramPlaying(wasPlaying.value(program->guid()));

    const qint64 seekAt = OvProgramTargets::agreedMoment(point, 1066);
    OvProgramTargets::reportProgress(point, 1067);
    Program::GroupSeek::runHere(std::make_shared<Program::Seek>(guids, qint64(m_position), seekAt));
    if (hasShowingPeers()) {
        QElapsedTimer elapsed;
        elapsed.start();
        for (const QString &guid : guids)
            Program::GroupSeek::waitUntilSought(guid, int(qMax<qint64>(0, Program::GroupSeek::seekWaitMs - elapsed.elapsed())));
    }

    const qint64 resumeAt = OvProgramTargets::agreedMoment(point, 1082);
    OvProgramTargets::reportProgress(point, 1083);
    for (const QString &guid : guids) {
        if (!OvSafeObjectRegistry::instance()->contains(guid))
            continue;
        const bool played = wasPlaying.value(guid);
        if (played || !playing.value(guid).isEmpty())
            Program::GroupSeek::runHere(
                std::make_shared<Program::PlayPauseEx>(guid, true, played, playing.value(guid), resumeAt));
    }
}

} // namespace CmdImpl::Preplan
