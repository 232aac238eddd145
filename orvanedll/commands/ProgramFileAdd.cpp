#include "commands/ProgramFileAdd.h"

#include "commands/OvCommandTargets.h"
#include "commands/OvProgramFileEffectCommand.h"
#include "commands/ProgramFileAddEffectEx.h"
#include "commands/ProgramFilePlayPause.h"

#include "media/OvMediaItemBase.h"
#include "media/OvVideoPlayerLoader.h"
#include "network/OvNetPointer.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "shell/OvSDNetwork.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvRenderRectBase.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "invoker/InvokerHelper.h"
#include "logging/OvLogging.h"
#include "msgbus/OvMsgEngine.h"

#include <QStringList>

#include <memory>

namespace CmdImpl::ProgramFile {

namespace {
const OvCMD::CommandRegistration<Add> addRegistration(Add::typeId);

constexpr int MsgFileAdded = 1299;
constexpr int mainProgramDataType = 1;
constexpr int controlEndRole = 1;

bool playsOnOutput(const QString &layerGuid)
{
    OvProgramLayerItem *layer = OvCommandTargets::layer(layerGuid);
    OvProgramItem *program = layer ? layer->program() : nullptr;
    return program && program->isProgramPlaying() && !program->isPreedit();
}

// A disabled border, through the effect commands, run here only.
void addDisabledBorder(const QString &fileGuid)
{
    OvDataPack border;
    border.setName(QStringLiteral("effect"));
    border.setValue(QStringLiteral("type"), int(OvProgramFileEffectCommand::BorderEffect));
    border.setValue(QStringLiteral("enable"), false);
    for (const RenderEffectParam &param : OvProgramFileEffectCommand::defaultParams(OvProgramFileEffectCommand::BorderEffect))
        border.setValue(param.name, param.value);
    auto add = std::make_shared<AddEffectEx>(fileGuid, border);
    add->setSyncFlags(0);
    OvCMD::executeCommand(add);
}

bool meetsPeers()
{
    if (!OvSDNetwork::isInstalled())
        return false;
    const OvSDNetwork *network = OvSDNetwork::shared();
    return network->hasCore() && network->localRole() != controlEndRole;
}

} // namespace

QString Add::exactRectText(const PointRect &rect)
{
    QStringList numbers;
    for (const DPOINT &corner : rect.pt)
        numbers << QString::number(corner.x, 'g', -1) << QString::number(corner.y, 'g', -1);
    return numbers.join(QLatin1Char(','));
}

Add::Add(const QString &newGuid, const QString &mediaGuid, const QString &layerGuid, const PointRect &rect, int where,
         bool independent)
    : m_newGuid(newGuid),
      m_mediaGuid(mediaGuid),
      m_layerGuid(layerGuid),
      m_rectText(exactRectText(rect)),
      m_where(where),
      m_independent(independent),
      m_play(playsOnOutput(layerGuid))
{
    argWriter()
        .text(m_newGuid)
        .text(m_mediaGuid)
        .text(m_layerGuid)
        .text(m_rectText)
        .integer(m_where)
        .boolean(m_independent)
        .boolean(m_play);
}

Add::Add(const OvDataPack &pack) : OvProgramFileCommand(pack)
{
    OvContentArgReader reader(pack);
    m_newGuid = reader.text();
    m_mediaGuid = reader.text();
    m_layerGuid = reader.text();
    m_rectText = reader.text();
    m_where = reader.integer();
    m_independent = reader.boolean();
    m_play = reader.boolean();
    takeReadResult(reader);
}

std::any Add::getResult() const
{
    return m_result;
}

void Add::redo()
{
    m_result = nullptr;
    OvNetPointer point(QStringLiteral("?redo@Add@ProgramFile@CmdImpl@@UEAAXXZ"));
    auto *media = m_mediaGuid.isEmpty() ? nullptr : OvSafeObject::castGet<OvMediaItemBase>(m_mediaGuid);
    OvProgramLayerItem *layer = OvCommandTargets::layer(m_layerGuid);
    if (!media || !layer || m_newGuid.isEmpty())
        return;
    const PointRect rect = pointRectFromText(m_rectText);
    OvProgramFileItem *file =
        OvProgramManager::instance()->addMedia2Program(m_newGuid, media, nullptr, layer, rect, m_where, true, true);
    point.updateProgress(118);
    if (!file)
        return;
    m_result = file;
    if (m_independent)
        file->record().bIndependentPlay = true;
    OvProgramItem *program = file->program();
    if (program && program->dataType() != mainProgramDataType) {
        addDisabledBorder(m_newGuid);
        if (!(file = findFile(m_newGuid)))
            return;
    }
    OvMsgEngine::instance()->sendMessage(file, MsgFileAdded, true, false);
    if (!(file = findFile(m_newGuid)))
        return;
    if ((file->mediaType() & fixedSizeTypes) && file->renderRect()) {
        file->renderRect()->dstRect() = rect;
        file->renderRect()->update(true);
    }
    // The outcome of the load wait is not looked at: a file that did not
    // load plays or pauses at the agreed time anyway.
    const QString guid = m_newGuid;
    InvokerHelper::waitUntil(loadWaitMs, [guid] {
        OvProgramFileItem *waited = findFile(guid);
        return !waited || waited->isLoaded();
    }, QEventLoop::ExcludeUserInputEvents);
    const qint64 clock = point
                             .syncWhen(pointWaitMs, 159, meetsPeers,
                                       [] { return QVariant(qlonglong(OvVideoPlayerLoader::instance()->queryRenderStat(2))); })
                             .toLongLong();
    // Whatever ran during the waits may have removed the file.
    m_result = findFile(m_newGuid);
    if (!m_result)
        return;
    qCInfo(lcOrvane).noquote() << "Program file" << m_newGuid << (m_play ? "plays" : "pauses") << "at" << clock;
    auto playPause = std::make_shared<PlayPause>(m_newGuid, m_play, clock);
    playPause->setSyncFlags(0);
    OvCMD::executeCommand(playPause);
    m_result = findFile(m_newGuid);
}

} // namespace CmdImpl::ProgramFile
