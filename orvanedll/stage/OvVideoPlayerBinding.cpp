// The binding's start and its settings: loading the player core, choosing
// the adapter, pushing the settings in order and re-applying changed ones.
#include "stage/OvVideoPlayerBinding.h"

#include "shell/OvSDNetwork.h"

#include "stage/OvRenderEngineDefault.h"
#include "stage/OvStageLog.h"

#include "media/OvMediaItemBase.h"
#include "media/OvPlayerHostCallback.h"
#include "programs/OvProgramSingleFile.h"

#include "interfaces/IVideoPlayerCOM.h"
#include "interfaces/IVideoPlayerEx.h"
#include "interfaces/OvPlayerClockSource.h"

#include "clock/OvSyncClock.h"
#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "command/OvStationNetwork.h"
#include "datapack/OvDataPack.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QLibrary>

#include <tuple>

namespace {

constexpr int sysSettingCommandType = 6;

OvConfiger *settings()
{
    return OvConfiger::instance();
}

} // namespace

QString OvVideoPlayerBinding::defaultLibraryPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/libMediaPlayCore.so");
}

float OvVideoPlayerBinding::syncFpsRate(int choice)
{
    static const QMap<int, float> rates{{0, 0.0f}, {1, 30.0f}, {2, 59.94f}, {3, 60.0f}};
    return rates.value(choice, 0.0f);
}

OvVideoPlayerBinding::LoadedCore OvVideoPlayerBinding::loadCore(const QString &libraryPath)
{
    // The library stays loaded for the life of the process: its threads
    // outlive any one object of it.
    QLibrary library(libraryPath);
    LoadedCore core;
    if (!library.load()) {
        core.failure = library.errorString();
        return core;
    }
    // Before the player object exists: the core reads its settings (the
    // station secret its play clock proves to other machines) from the
    // program's own store, not from another product's.
    const QString root = OvConfiger::defaultRegRoot();
    if (!root.isEmpty())
        if (auto setRoot = reinterpret_cast<SetCoreSettingsRootFn>(library.resolve("SetCoreSettingsRoot"));
            !setRoot || !setRoot(root.toUtf8().constData()))
            qCWarning(lcStage, "The player core reads settings of its own: its play clock cannot follow a master on "
                               "another machine");
    auto get = reinterpret_cast<GetVideoPlayerInstanceFn>(library.resolve("GetVideoPlayerInstance"));
    core.fileInfo = reinterpret_cast<GetFileInfoFn>(library.resolve("GetFileInfo"));
    core.snapshot = reinterpret_cast<SaveVideoSnapshotFn>(library.resolve("SaveVideoSnapshot"));
    core.player = get ? get() : nullptr;
    if (!core.player)
        core.failure = QStringLiteral("%1 gave no player object").arg(libraryPath);
    return core;
}

OvVideoPlayerBinding::OvVideoPlayerBinding(const QString &libraryPath) : OvVideoPlayerBinding(loadCore(libraryPath)) {}

OvVideoPlayerBinding::OvVideoPlayerBinding(const LoadedCore &core)
    : OvVideoPlayerBinding(core.player, core.fileInfo, core.snapshot)
{
    if (!core.failure.isEmpty()) {
        m_missingReason = core.failure;
        qCWarning(lcStage, "No player core (%s): the program runs without playback", qPrintable(core.failure));
    }
}

OvVideoPlayerBinding::OvVideoPlayerBinding(IVideoPlayerCOM *player, GetFileInfoFn fileInfo,
                                           SaveVideoSnapshotFn snapshot)
    : m_player(player), m_fileInfo(fileInfo), m_snapshot(snapshot)
{
    DecodeInfo::registerMetaType();
    OvRenderEngineDefault::registerIn(settings());
    if (m_player)
        start();
    m_peerClock.setPlayer(m_player);
    OvMsgEngine::instance()->subscribe(this, MsgSettingsChanged);
    OvMsgEngine::instance()->subscribe(this, MsgPeerConnection);
}

void OvVideoPlayerBinding::start()
{
    selectAdapter();
    if (!installCallback()) {
        // A player that cannot call back would play without telling anyone:
        // the program runs without it instead.
        m_missingReason = QStringLiteral("the player object takes no callback");
        qCWarning(lcStage, "No player core (%s): the program runs without playback", qPrintable(m_missingReason));
        m_player->Release();
        m_player = nullptr;
        return;
    }
    qCDebug(lcStage, "OvVideoPlayerLoader:获取播放器接口成功");
    if (settings()->getConfigBool(QStringLiteral("defaultEnableBLN")))
        settings()->setConfigValue(QStringLiteral("enableBLN"), true);
    pushSettings();
    IVideoPlayerCOM *player = m_player;
    OvProgramSingleFile::setNextFrameClock([player] {
        int64_t time = 0;
        return SUCCEEDED(player->GetNextFrameTime(0, &time)) ? qint64(time) : qint64(0);
    });
    OvSyncClock::setClockSource(std::make_shared<OvPlayerClockSource>(m_player));
}

OvVideoPlayerBinding::~OvVideoPlayerBinding()
{
    if (OvVideoPlayerLoader::isInstalled() && OvVideoPlayerLoader::shared() == this)
        OvVideoPlayerLoader::install(nullptr);
    OvMsgEngine::instance()->removeReceiver(this);
    if (!m_player)
        return;
    OvProgramSingleFile::setNextFrameClock(nullptr);
    OvSyncClock::setClockSource(nullptr);
    if (m_callbackInstalled)
        OvPlayerHostCallback::detach(m_player);
    m_player->Close();
    m_player->Release();
}

bool OvVideoPlayerBinding::installCallback()
{
    IVideoPlayerEx *extended = nullptr;
    if (FAILED(m_player->QueryInterface(IID_IVideoPlayerEx, reinterpret_cast<void **>(&extended))) || !extended)
        return false;
    m_callbackInstalled = SUCCEEDED(extended->SetCallback(this));
    // The cut controller, the only part that answers the notices, asks for
    // the items it runs effects on.
    if (m_callbackInstalled)
        extended->SetHostNoticeMode(1);
    extended->Release();
    return m_callbackInstalled;
}

QString OvVideoPlayerBinding::adapterText(const ADAPTER_INFO &info)
{
    const QString description = info.description ? QString::fromWCharArray(info.description) : QString();
    return description
           + QStringLiteral("(%1x%2@%3FPS)").arg(info.displayWidth).arg(info.displayHeight).arg(info.refreshRate);
}

bool OvVideoPlayerBinding::readAdapter(int index, QString *text, int *maxWidth, int *maxHeight)
{
    ADAPTER_INFO info{};
    if (FAILED(m_player->GetAdapterInfo(index, &info)))
        return false;
    if (text)
        *text = adapterText(info);
    if (maxWidth)
        *maxWidth = info.maxTextureWidth;
    if (maxHeight)
        *maxHeight = info.maxTextureHeight;
    SysFreeString(info.description);
    SysFreeString(info.deviceId);
    return true;
}

void OvVideoPlayerBinding::selectAdapter()
{
    m_decodeInfo.adapterNames.clear();
    int32_t count = 0;
    if (FAILED(m_player->GetAdapterCount(&count)) || count < 0)
        return;
    int adapter = settings()->getConfigInt(QStringLiteral("Adapter"));
    if (adapter < 0) {
        for (int i = 0; i < count; ++i) {
            QString text;
            if (!readAdapter(i, &text, nullptr, nullptr))
                continue;
            m_decodeInfo.adapterNames.insert(i, text);
            if (!text.toLower().contains(QLatin1String("intel"))) {
                adapter = i;
                break;
            }
        }
    }
    adapter = qMin(qMax(adapter, 0), count - 1);
    readAdapter(adapter, nullptr, &m_decodeInfo.maxTextureWidth, &m_decodeInfo.maxTextureHeight);
    m_decodeInfo.adapterCount = count;
    m_decodeInfo.adapterIndex = adapter;

    // Written here, before the settings are pushed, and kept on this
    // station: the choice is this machine's.
    const QVariantMap written{{QStringLiteral("Adapter"), adapter}};
    OvDataPack pack;
    pack.setValue(QStringLiteral("_key0"), written);
    const OvCMD::CommandPtr command = OvCMD::createCommand(sysSettingCommandType, pack);
    if (command) {
        command->setSyncFlags(0);
        OvCMD::executeCommand(command);
    } else {
        settings()->setConfigValue(QStringLiteral("Adapter"), adapter);
    }
}

void OvVideoPlayerBinding::applyFrameRate()
{
    if (settings()->getConfigBool(QStringLiteral("FPSFixed"))) {
        m_player->SetVerticalSync(0);
        m_player->SetOutputFrameRate(float(settings()->getConfigInt(QStringLiteral("FPS"))));
    } else {
        m_player->SetVerticalSync(1);
        m_player->SetOutputFrameRate(syncFpsRate(settings()->getConfigInt(QStringLiteral("SyncFPS"))));
    }
}

void OvVideoPlayerBinding::pushSettings()
{
    OvConfiger *store = settings();
    applyFrameRate();
    m_player->EnableThreeTexDrawYUV(store->getConfigInt(QStringLiteral("YUV")));
    m_player->SetRenderEngine(store->getConfigInt(QStringLiteral("RenderEngine")));
    // The player makes its renderer here, so the render engine is set first.
    if (m_player->SetAdapter(store->getConfigInt(QStringLiteral("Adapter")), 0) < 0) {
        qCWarning(lcStage, "The player core did not start on adapter %d", store->getConfigInt(QStringLiteral("Adapter")));
        return;
    }
    m_player->SetHardwareDecoding(store->getConfigBool(QStringLiteral("HWDecode")));
    m_player->SetAntiAlias(store->getConfigInt(QStringLiteral("AntiAliasingLevel")));
    m_player->SetDropFrame(store->getConfigBool(QStringLiteral("DropFrames")));
    m_player->SetAdaptFileFPS(store->getConfigBool(QStringLiteral("AdapteFileFPS")));
    m_player->SetEngineValue(0);
}

void OvVideoPlayerBinding::applyChangedSettings(const QStringList &keys)
{
    if (!m_player)
        return;
    OvConfiger *store = settings();
    const auto has = [&keys](const char *key) { return keys.contains(QLatin1String(key)); };
    if (has("FPSFixed") || has("FPS") || has("SyncFPS"))
        applyFrameRate();
    if (has("DropFrames"))
        m_player->SetDropFrame(store->getConfigBool(QStringLiteral("DropFrames")));
    if (has("FPS"))
        m_player->SetOutputFrameRate(float(store->getConfigInt(QStringLiteral("FPS"))));
    if (has("AntiAliasingLevel"))
        m_player->SetAntiAlias(store->getConfigInt(QStringLiteral("AntiAliasingLevel")));
    if (has("HWDecode"))
        m_player->SetHardwareDecoding(store->getConfigBool(QStringLiteral("HWDecode")));
    if (has("YUV"))
        m_player->EnableThreeTexDrawYUV(store->getConfigInt(QStringLiteral("YUV")));
    if (has("RenderEngine"))
        m_player->SetRenderEngine(store->getConfigInt(QStringLiteral("RenderEngine")));
    if (has("AdapteFileFPS"))
        m_player->SetAdaptFileFPS(store->getConfigBool(QStringLiteral("AdapteFileFPS")));
}

DecodeInfo *OvVideoPlayerBinding::loadAdapterInfo()
{
    if (!m_player)
        return &m_decodeInfo;
    int32_t level = 0;
    if (SUCCEEDED(m_player->GetAntiAliasMax(&level)))
        m_decodeInfo.antiAliasMax = level;
    if (SUCCEEDED(m_player->GetAntiAlias(&level)))
        m_decodeInfo.antiAliasLevel = level;
    // The choice at start stops at the first adapter it can use; the settings
    // page lists every one.
    for (int i = 0; i < m_decodeInfo.adapterCount; ++i) {
        QString text;
        if (!m_decodeInfo.adapterNames.contains(i) && readAdapter(i, &text, nullptr, nullptr))
            m_decodeInfo.adapterNames.insert(i, text);
    }
    m_decodeInfo.adapterIndex = settings()->getConfigInt(QStringLiteral("Adapter"));
    return &m_decodeInfo;
}

QSize OvVideoPlayerBinding::maxTextureSize()
{
    return QSize(m_decodeInfo.maxTextureWidth, m_decodeInfo.maxTextureHeight);
}

qint64 OvVideoPlayerBinding::queryRenderStat(quint16 count)
{
    const OvCMD::OvStationNetwork *network = OvCMD::OvStationNetwork::current();
    if (!m_player || !network->hasCore() || network->localRole() == 1)
        return 0;
    int64_t time = 0;
    return SUCCEEDED(m_player->GetNextFrameTime(count, &time)) ? qint64(time) : 0;
}

void OvVideoPlayerBinding::customEvent(QEvent *event)
{
    const auto *message = dynamic_cast<OvAnyDataEvent *>(event);
    if (!message)
        return;
    if (int(event->type()) == MsgSettingsChanged) {
        if (const auto *keys = message->valueAs<QStringList>())
            applyChangedSettings(*keys);
    } else if (int(event->type()) == MsgPeerConnection) {
        // The station network's relation message: peer key, related keys,
        // built.
        if (const auto *peer = message->valueAs<OvRelationMessage>())
            m_peerClock.applyPeerClock(std::get<0>(*peer), std::get<2>(*peer));
    }
}
