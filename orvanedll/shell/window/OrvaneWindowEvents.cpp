// Reactions to bus messages, the loading veil, the lock frame and the
// standby mask.
#include "shell/window/OrvaneWindow.h"

#include "shell/window/OvCaptionWidget.h"
#include "shell/window/OvGlobalLockFrame.h"
#include "shell/window/OvStandbyMask.h"
#include "shell/OvStationRelations.h"
#include "shell/OvLogCategories.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvUserOperations.h"
#include "shell/OvW6Device.h"
#include "w6/W6Manager.h"
#include "shell/OvWindowServices.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "msgbus/OvStringDataEvent.h"
#include "netadapter/OvNetworkHelpers.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"
#include "windowfilters/OvWindowStacking.h"

#include <QApplication>
#include <QFileInfo>

namespace {
const int allStationRoles = 0xffffff;
const int slaveDeviceKind = 8;
const int settingsConnectPage = 2;
const int masterRole = 2;

bool settingOn(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

// The text of a bus message: an 8-bit text in the local code page, or a
// QString value.
QString messageText(QEvent *event)
{
    if (auto *text = dynamic_cast<OvStringDataEvent *>(event))
        return QString::fromLocal8Bit(text->text());
    if (auto *any = dynamic_cast<OvAnyDataEvent *>(event))
        if (const QString *value = any->valueAs<QString>())
            return *value;
    return QString();
}

// "COM12" gives 12; -1 when the name names no port.
int serialPortNumber(const QString &name, const QString &noneText)
{
    if (name.size() < 4 || name == noneText)
        return -1;
    bool ok = false;
    const int number = name.mid(3).toInt(&ok, 10);
    return ok ? number : -1;
}

// Dotted IPv4 text of exactly four parts, each a byte: a part out of range,
// or one that is no number, would reach the device as some other address.
bool dottedQuad(const QString &text, OvW6Device::Address &address)
{
    return W6Manager::parseIPv4Address(text, address.data());
}

// A simulated output window follows "OutputTop": on top and raised, or not
// on top; a hidden one is shown.
void applyOutputTopTo(QWidget *monitor, bool onTop)
{
    OvWindowStacking::setStaysOnTop(monitor, onTop);
    monitor->show();
    if (onTop)
        monitor->raise();
}
}

void OrvaneWindow::onLoadingSlot()
{
    showLoading(tr("工程文件加载中..."));
}

bool OrvaneWindow::isLoadingVisible() const
{
    return loadingDlg && loadingDlg->isVisible();
}

void OrvaneWindow::showLoading(const QString &text)
{
    if (!loadingDlg)
        return;
    loadingDlg->setText(text);
    loadingDlg->setGeometry(geometry());
    loadingDlg->showLoading();
}

void OrvaneWindow::hideLoading()
{
    if (loadingDlg)
        loadingDlg->hideLoading();
}

QString OrvaneWindow::batchKindWord(bool reservedGroup, int groupType)
{
    if (reservedGroup)
        return tr("主KV");
    if (groupType & 0x100)
        return tr("节目");
    return tr("预案");
}

void OrvaneWindow::onGlobalBtnToggled(bool)
{
    // The setting decides, not the button: it may have been set elsewhere.
    OvUserOperations::shared()->toggleLock(!settingOn("RT_Locked"));
}

void OrvaneWindow::updateLockFrame(const QRect &rect)
{
    if (!lockFrame) {
        lockFrame = new OvGlobalLockFrame(this);
        connect(lockFrame->button(), &QPushButton::clicked, this,
                [] { OvUserOperations::shared()->toggleLock(false); });
    }
    const bool locked = settingOn("RT_Locked");
    if (locked) {
        lockFrame->setGeometry(rect);
        lockFrame->raise();
        if (isMinimized())
            lockFrame->activateWindow();
    }
    lockFrame->setVisible(locked && !isMinimized());
    QSignalBlocker quiet(header->globalLockButton());
    header->globalLockButton()->setChecked(locked);
}

void OrvaneWindow::updateStandbyMask(const QRect &rect)
{
    if (!standbyMask) {
        standbyMask = new OvStandbyMask(this);
        // The button and Escape leave standby the one way there is: this
        // station becomes the master.
        auto becomeMaster = [] {
            OvUserOperations::shared()->applySysSetting({{QStringLiteral("OrvaneDeviceRole"), masterRole}});
        };
        connect(standbyMask->button(), &QPushButton::clicked, this, becomeMaster);
        connect(standbyMask, &OvStandbyMask::leaveRequested, this, becomeMaster);
    }
    const bool standby = OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")) == 4;
    if (standby) {
        standbyMask->setGeometry(rect);
        standbyMask->raise();
        standbyMask->activateWindow();
        standbyMask->setFocus();
    }
    standbyMask->setVisible(standby && isVisible());
}

void OrvaneWindow::applyConsoleConnection()
{
    OvConfiger *settings = OvConfiger::instance();
    bool ok = false;
    int mode = settings->getConfigVariant(QStringLiteral("J4ConnectModeWithW6")).toInt(&ok);
    if (!ok)
        mode = W6ConnectNetwork;
    OvW6Device *device = OvW6Device::shared();
    if (mode == W6ConnectSerial) {
        const QString name = settings->getConfigVariant(QStringLiteral("J4COMNameWithW6")).toString();
        const int port = serialPortNumber(name, tr("无"));
        if (port >= 0 && device)
            device->openSerial(port, settings->getConfigInt(QStringLiteral("J4BaudRateWithW6")));
    } else if (mode == W6ConnectNetwork) {
        const QString local =
            adapterIPv4Address(settings->getConfigVariant(QStringLiteral("J4AdapterMacAddressWithW6")).toString());
        const QString target = settings->getConfigVariant(QStringLiteral("W6OfIpAddressSplitPort")).toString();
        const int colon = target.indexOf(QLatin1Char(':'));
        if (colon < 0 || local.isEmpty())
            return;
        OvW6Device::Address deviceAddress{}, localAddress{};
        const int port = target.mid(colon + 1).toInt(nullptr, 10);
        if (port > 0 && port <= 65535 && dottedQuad(target.left(colon), deviceAddress) && dottedQuad(local, localAddress) && device)
            device->openNetwork(deviceAddress, localAddress, port);
    }
}

void OrvaneWindow::stopStationTransfers()
{
    OvStationRelations *stations = OvStationRelations::shared();
    if (!stations->hasCore())
        return;
    for (const QString &name : stations->connectionNames(allStationRoles))
        stations->abortTransfers(name);
}

void OrvaneWindow::showBatchLoading(QEvent *event)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BatchReplacing"), true);
    const auto *pointer = dynamic_cast<OvDataEvent *>(event);
    const void *group = pointer ? pointer->data() : nullptr;
    const OvWindowServices &services = OvWindowServices::shared();
    const bool reserved = group && services.isReservedGroup && services.isReservedGroup(group);
    const int type = group && services.groupType ? services.groupType(group) : 0;
    showLoading(tr("批量%1生成中...").arg(batchKindWord(reserved, type)));
}

void OrvaneWindow::applyOutputTop()
{
    const OvWindowServices &services = OvWindowServices::shared();
    const bool onTop = settingOn("OutputTop");
    if (services.analogMonitors)
        for (QWidget *monitor : services.analogMonitors())
            if (monitor)
                applyOutputTopTo(monitor, onTop);
    if (!onTop)
        bringToFront();
}

void OrvaneWindow::bringToFront()
{
    if (isMaximized())
        showMaximized();
    else if (isDisplayStation())
        showFullScreen();
    else
        showNormal();
    raise();
    // A modal dialog open over the window (the settings dialog whose Alt+9
    // took the outputs off the top) stays in front of it. Without a window
    // manager, as on a display station, nothing else keeps it there: the
    // dialog waited behind the window for clicks that reached the window.
    QWidget *topModal = QApplication::activeModalWidget();
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window != topModal && window->isVisible() && window->isModal())
            window->raise();
    if (topModal)
        topModal->raise();
}

void OrvaneWindow::onSettingsChanged(const QStringList &keys)
{
    if (keys.contains(QStringLiteral("Unattended")))
        QGuiApplication::setFallbackSessionManagementEnabled(!settingOn("Unattended"));
    if (keys.contains(QStringLiteral("OrvaneDeviceRole")))
        updateStandbyMask(globalRect());
    if (keys.contains(QStringLiteral("OutputTop")))
        applyOutputTop();
}

void OrvaneWindow::customEvent(QEvent *event)
{
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    event->accept();
    switch (int(event->type())) {
    case OvShellMsg::OpenProjectFile: {
        const QString path = messageText(event);
        // A second open must not start while a project is loading.
        if (path.isEmpty() || isLoadingVisible()) {
            event->ignore();
            return;
        }
        qCInfo(orvaneCategory).noquote() << "Open project requested:" << path;
        OvUserOperations::shared()->openProject(path);
        return;
    }
    case 1006: {
        const int *id = any ? any->valueAs<int>() : nullptr;
        if (id)
            onMenuExec(*id);
        return;
    }
    case 1109:
        applyConsoleConnection();
        return;
    case OvShellMsg::ProjectOpening:
        if (!isDisplayStation())
            switchPage(WorkPage);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case 1152:
        newProject(messageText(event));
        return;
    case 1153:
        if (!isDisplayStation())
            switchPage(WorkPage);
        showLoading(tr("工程文件加载中..."));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case OvShellMsg::ProjectOpen:
        hideLoading();
        OvUserOperations::shared()->setWorkMode(1, true);
        if (OvMsgEngine *bus = OvMsgEngine::instance())
            bus->sendMessage(2106, std::any(), false);
        return;
    case 1161: {
        const int *index = any ? any->valueAs<int>() : nullptr;
        const QList<ProjectRecord> recent = OvStartPageSource::shared()->recentProjects();
        const bool known = index && *index >= 0 && *index < recent.size() && QFileInfo::exists(recent.at(*index).path);
        if (!known || isLoadingVisible()) {
            // Whoever asked (a console) learns that nothing opens.
            if (OvMsgEngine *bus = OvMsgEngine::instance())
                bus->sendSignal(1154, true);
            event->ignore();
            return;
        }
        openRecentProject(*index, false);
        return;
    }
    case 1709:
        showBatchLoading(event);
        return;
    case 1710:
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_BatchReplacing"), false);
        hideLoading();
        return;
    case 2402:
        if (OvWindowServices::shared().showSystemSettings)
            OvWindowServices::shared().showSystemSettings(settingsConnectPage);
        return;
    case 2403:
        if (OvWindowServices::shared().selectStations)
            OvWindowServices::shared().selectStations(slaveDeviceKind, tr("从端管理"));
        return;
    case 2502:
        showLoading(tr("工程文件同步中..."));
        return;
    case 2504:
        showLoading(tr("正在获取W6所有数据..."));
        return;
    case 2618:
        showLoading(tr("音频文件加载中..."));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return;
    case 2503:
    case 2505:
    case 2513:
    case 2619:
        hideLoading();
        return;
    case OvShellMsg::ProjectClosed:
        stopStationTransfers();
        if (!isDisplayStation())
            switchPage(StartPage);
        return;
    case 1156:
        openRecentProject(0, true);
        return;
    case 2515:
        applyNetworkStatusRule();
        return;
    case OvShellMsg::LockSwitched:
        updateLockFrame(globalRect());
        return;
    case OvShellMsg::SettingsChanged: {
        const QStringList *keys = any ? any->valueAs<QStringList>() : nullptr;
        if (keys)
            onSettingsChanged(*keys);
        return;
    }
    case OvShellMsg::StatusText:
        showStatusMessage(messageText(event));
        return;
    case 13001: {
        const bool *connected = any ? any->valueAs<bool>() : nullptr;
        if (connected && *connected)
            sendAppInfo();
        return;
    }
    default:
        QMainWindow::customEvent(event);
        return;
    }
}
