// The row operations of the status panel: each acts on the selected record
// and reaches the other machine through the local daemon or the station
// network; nothing that did not leave is taken for done.
#include "remote/panels/OvNetwrokStatusPanel.h"

#include "remote/panels/OvDaemonCommandSender.h"
#include "remote/panels/OvLogInfomation.h"
#include "remote/panels/OvRemoteStartApp.h"
#include "remote/panels/OvRemoteUpgradeApp.h"
#include "remote/panels/OvWakeOnLan.h"

#include "dialogs/OvFileChooser.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"
#include "remote/OvInputPwd.h"
#include "remote/OvStatusItemData.h"
#include "remote/daemonlink/OvCommandeBase.h"
#include "remote/daemonlink/OvOperateApp.h"
#include "remote/daemonlink/OvStartApp.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvWindowServices.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace {

constexpr int startProgram = 13013;
constexpr int restartProgram = 13014;
constexpr int rebootMachine = 13015;
constexpr int shutDownMachine = 13016;
constexpr int operateProgram = 13018;
constexpr int vncServer = 3;

bool confirmed(QWidget *parent, const QString &title, const QString &text)
{
    return OvTipDlg::question(parent, title, text) == OvFrameDialog::Yes;
}

QString &lastInstaller()
{
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return folder;
}

void runFramed(OvFrameDialog &frame, int left, int top, int right, int bottom)
{
    frame.setFrameMargin(0, 0, 0, 0);
    frame.setMargin(left, top, right, bottom);
}

} // namespace

void OvNetwrokStatusPanel::showRefusal(const QString &title, const QString &text)
{
    OvTipDlg::warning(this, title, text);
}

bool OvNetwrokStatusPanel::isLocalStation(const QString &name) const
{
    return OvSDNetwork::shared()->localNodeData().peerKey() == name;
}

namespace {

bool sendOrSay(QWidget *parent, const QString &title, int type, const OvDaemonLib::OvCommandeBase &command,
               const QString &passwordKey)
{
    if (OvDaemonCommandSender::send(type, command, passwordKey))
        return true;
    OvTipDlg::warning(parent, title,
                      OvNetwrokStatusPanel::tr("本机伺服器未连接，操作没有发出。请确认本机伺服器正在运行。"));
    return false;
}

} // namespace

void OvNetwrokStatusPanel::onRebootRemoteDevice()
{
    const Record record = selectedItem();
    if (!record || !confirmed(this, tr("远程重启设备"), tr("确认重启?")))
        return;
    OvDaemonLib::OvCommandeBase command;
    command.connectName = record->daemonKey;
    sendOrSay(this, tr("远程重启设备"), rebootMachine, command, record->key);
}

void OvNetwrokStatusPanel::onShutdownRemoteDevice()
{
    const Record record = selectedItem();
    if (!record || !confirmed(this, tr("远程关闭设备"), tr("确认关闭?")))
        return;
    OvDaemonLib::OvCommandeBase command;
    command.connectName = record->daemonKey;
    sendOrSay(this, tr("远程关闭设备"), shutDownMachine, command, record->key);
}

void OvNetwrokStatusPanel::onStartRemoteApp()
{
    runStartDialog(false);
}

void OvNetwrokStatusPanel::onRebootRemoteApp()
{
    runStartDialog(true);
}

void OvNetwrokStatusPanel::runStartDialog(bool restart)
{
    const Record record = selectedItem();
    if (!record)
        return;
    const QString title = restart ? tr("远程重启程序") : tr("远程启动程序");
    OvFrameDialog frame(title, new OvRemoteStartApp(record->role, restart), OvFrameDialog::Ok | OvFrameDialog::Cancel,
                        this);
    frame.setObjectName(restart ? QStringLiteral("RemoteRestartDialog") : QStringLiteral("RemoteStartDialog"));
    if (restart)
        runFramed(frame, 26, 24, 26, 20);
    if (frame.exec(this) != OvFrameDialog::Ok)
        return;
    OvRemoteStartApp::Choice choice;
    frame.getResult(&choice);
    OvDaemonLib::OvStartApp command;
    command.connectName = record->daemonKey;
    command.appType = choice.appType;
    command.appModel = choice.appModel;
    sendOrSay(this, title, restart ? restartProgram : startProgram, command, record->key);
}

void OvNetwrokStatusPanel::askVnc(bool start)
{
    const QString title = start ? tr("远程启动VNC") : tr("远程关闭VNC");
    if (!confirmed(this, title, start ? tr("确认启动?") : tr("确认关闭?")))
        return;
    const Record record = selectedItem();
    if (!record)
        return;
    OvDaemonLib::OvOperateApp command;
    command.connectName = record->daemonKey;
    command.appType = vncServer;
    command.appControl = start ? 1 : 2;
    sendOrSay(this, title, operateProgram, command, record->key);
}

void OvNetwrokStatusPanel::onStartVNCServer()
{
    askVnc(true);
}

void OvNetwrokStatusPanel::onStopVNCServer()
{
    askVnc(false);
}

void OvNetwrokStatusPanel::onInputRemotePwd()
{
    const Record record = selectedItem();
    if (!record)
        return;
    OvFrameDialog frame(tr("录入访问密码"), new OvInputPwd(record->key), OvFrameDialog::Ok | OvFrameDialog::Cancel,
                        this);
    frame.setObjectName(QStringLiteral("InputPasswordDialog"));
    runFramed(frame, 26, 24, 39, 0);
    frame.exec(this);
}

void OvNetwrokStatusPanel::onViewRemoteLog()
{
    const Record record = selectedItem();
    if (!record)
        return;
    const QString target = record->daemonKey;
    if (record->has(OvStatusItemData::SourceLocal) || isLocalStation(target)) {
        const QString folder = OvConfiger::instance()->getDefaultMsgLogPath();
        const bool opened = openLocalFolder ? openLocalFolder(folder)
                                            : QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        if (!opened)
            showRefusal(tr("查看日志"), tr("无法打开日志文件夹“%1”。").arg(folder));
        return;
    }
    OvFrameDialog frame(tr("日志信息面板"), new OvLogInfomation(target, nullptr, record->key), OvFrameDialog::NoButton,
                        this);
    frame.setObjectName(QStringLiteral("RemoteLogDialog"));
    runFramed(frame, 22, 20, 23, 20);
    frame.exec(this);
}

void OvNetwrokStatusPanel::onConfigRemoteSetting()
{
    const Record record = selectedItem();
    if (!record)
        return;
    const QString station = record->connectionName;
    OvWindowServices &services = OvWindowServices::shared();
    if (record->has(OvStatusItemData::SourceLocal) || isLocalStation(station)) {
        if (services.showSystemSettings)
            services.showSystemSettings(0);
        return;
    }
    // The station's own settings are read first (request 10017); when it
    // does not answer, the dialog does not open, so defaults never go out.
    if (services.showStationSettings)
        services.showStationSettings(station, OvSDNetwork::shared()->nodeOf(station).role);
}

void OvNetwrokStatusPanel::onUpgradeRemoteApp()
{
    const Record record = selectedItem();
    if (!record)
        return;
    const QString chosen = chooseInstaller ? chooseInstaller(lastInstaller())
                                           : installerChooser->openFileNames(tr("请选择安装包"), lastInstaller(),
                                                                             tr("安装包 (*.run)"))
                                                 .value(0);
    if (chosen.isEmpty())
        return;
    lastInstaller() = chosen;
    if (!QFileInfo::exists(chosen + QLatin1String(OvRemoteUpgradeApp::signatureSuffix)))
        return showRefusal(tr("远程升级"), tr("安装包“%1”旁没有它的签名文件（%2），对方不会安装未签名的安装包。")
                                               .arg(QFileInfo(chosen).fileName(),
                                                    QLatin1String(OvRemoteUpgradeApp::signatureSuffix)));
    const QString offered = chosen.split(QLatin1Char('_')).value(4);
    if (!confirmed(this, tr("远程升级"), tr("当前版本V%1, 确认升级到V%2?").arg(record->versionText(), offered)))
        return;
    const Record target = selectedItem();
    if (!target)
        return;
    OvFrameDialog frame(tr("远程升级中"), new OvRemoteUpgradeApp(target->daemonKey, chosen, nullptr, target->key),
                        OvFrameDialog::Ok, this);
    frame.setObjectName(QStringLiteral("RemoteUpgradeDialog"));
    runFramed(frame, 25, 40, 25, 46);
    frame.exec(this);
}

void OvNetwrokStatusPanel::onWarkupRemoteDevice()
{
    const Record record = selectedItem();
    if (!record)
        return;
    OvSDNetwork *network = OvSDNetwork::shared();
    QString mac = network->nodeOf(record->key).extraText;
    if (mac.isEmpty())
        mac = network->nodeOf(record->key.section(QLatin1Char(':'), 0, 0)).extraText;
    if (!wakeSender->wake(mac))
        showRefusal(tr("远程唤醒"), mac.isEmpty() ? tr("不知道该设备的网卡地址，无法唤醒。")
                                                  : tr("网卡地址“%1”无效，唤醒包没有发出。").arg(mac));
}
