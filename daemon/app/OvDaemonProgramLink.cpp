#include "app/OvDaemonProgramLink.h"

#include "app/OvDaemonLogging.h"
#include "core/OvClient.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"

#include <tuple>

using OvDaemonLib::OvDaemonOrvaneNetwork;

namespace {

// The named data the daemons publish to each other about their machine.
const QString mainAppInfo = QStringLiteral("mainAppInfo");
const QString appPassword = QStringLiteral("app_password");
const QString systemInfo = QStringLiteral("system_info");
const QString thirdAppStatus = QStringLiteral("third_app_status");

OvDataPack hasPasswordPack()
{
    OvDataPack pack;
    pack.setValue(QStringLiteral("hasPassword"),
                  !OvConfiger::instance()->stringValue(QStringLiteral("OrvanePassword")).isEmpty());
    return pack;
}

} // namespace

OvDaemonProgramLink::OvDaemonProgramLink(OvClient *peers, QObject *parent) : QObject(parent), peers(peers)
{
    reports.setInterval(reportIntervalMs);
    connect(&reports, &QTimer::timeout, this, &OvDaemonProgramLink::sendReport);
}

OvDaemonProgramLink::~OvDaemonProgramLink()
{
    OvMsgEngine::instance()->removeReceiver(this);
    OvDaemonOrvaneNetwork::instance()->close();
}

void OvDaemonProgramLink::start()
{
    for (int id : {int(LinkState), int(ProgramIdentity), int(StartReports), int(StopReports), int(ProgramQuits)})
        OvMsgEngine::instance()->subscribe(this, id);
    // Only whether a password is set travels, never the password.
    if (peers)
        peers->setLocalData(appPassword, hasPasswordPack());
    OvDaemonOrvaneNetwork::instance()->start();
}

void OvDaemonProgramLink::customEvent(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const int id = int(event->type());
    if (id == LinkState) {
        if (const bool *up = any ? any->valueAs<bool>() : nullptr)
            linkChanged(*up);
        return;
    }
    const auto *command = any ? any->valueAs<std::tuple<int, OvDataPack>>() : nullptr;
    if (!command)
        return QObject::customEvent(event);
    switch (id) {
    case ProgramIdentity:
        return takeIdentity(std::get<1>(*command));
    case StartReports:
        qCInfo(lcDaemonGeneral) << "The main program asks for the status reports";
        reports.start();
        return sendReport();
    case StopReports:
        qCInfo(lcDaemonGeneral) << "The main program needs no more status reports";
        return reports.stop();
    case ProgramQuits:
        saidGoodbye = true;
        qCInfo(lcDaemonGeneral) << "The main program says it quits";
        return;
    default:
        return;
    }
}

void OvDaemonProgramLink::linkChanged(bool up)
{
    runs = up;
    if (up) {
        saidGoodbye = false;
        pid = OvDaemonOrvaneNetwork::instance()->peerProcessId();
        qCInfo(lcDaemonGeneral) << "The main program is linked, pid" << pid;
        return;
    }
    reports.stop();
    qCInfo(lcDaemonGeneral).noquote() << "The main program's link dropped"
                                      << (saidGoodbye ? "after it said it quits" : "without a word")
                                      << (isDebug ? "(a debug run)" : "");
    pid = -1;
}

void OvDaemonProgramLink::takeIdentity(const OvDataPack &pack)
{
    // Who is at the other end is the kernel's word, not the program's.
    pid = OvDaemonOrvaneNetwork::instance()->peerProcessId();
    const qint64 claimed = pack.value(QStringLiteral("pid")).toLongLong();
    if (claimed != pid)
        qCWarning(lcDaemonGeneral) << "The main program claims pid" << claimed << "; its socket says" << pid;
    appFilePath = pack.value(QStringLiteral("appFilePath")).toString();
    isDebug = pack.value(QStringLiteral("isDebug")).toBool();
    isThin = pack.value(QStringLiteral("isThin")).toBool();
    qCInfo(lcDaemonGeneral).noquote() << "Main program pid" << pid << "path" << appFilePath;
    if (peers) {
        OvDataPack info;
        info.setValue(QStringLiteral("isThin"), isThin);
        peers->setLocalData(mainAppInfo, info);
    }
}

OvDaemonLib::OvDaemonNetDataItem OvDaemonProgramLink::itemOf(const OvNetData &node)
{
    OvDaemonLib::OvDaemonNetDataItem item;
    item.userName = node.name;
    item.address = node.address.toString();
    item.product = node.identifier;
    item.product_version = node.version;
    item.svn_version = node.buildText;
    const OvDataPack system = node.data.value(systemInfo);
    if (system.isValid() && system.contains(QStringLiteral("cpu_usage"))) {
        item.cpu_usage = system.value(QStringLiteral("cpu_usage")).toInt();
        item.mem_usage = system.value(QStringLiteral("mem_usage")).toInt();
    }
    item.is_thin = node.data.value(mainAppInfo).value(QStringLiteral("isThin")).toBool();
    item.third_app = node.data.value(thirdAppStatus).value(QStringLiteral("third_app")).toStringList();
    item.pwd = node.data.value(appPassword).value(QStringLiteral("hasPassword")).toBool();
    return item;
}

OvDaemonLib::OvDaemonNetData OvDaemonProgramLink::statusReport() const
{
    OvDaemonLib::OvDaemonNetData report;
    if (!peers)
        return report;
    OvDaemonLib::OvDaemonNetDataItem own = itemOf(peers->localNodeData());
    own.is_thin = isThin;
    own.pwd = hasPasswordPack().value(QStringLiteral("hasPassword")).toBool();
    report.items.append(own);
    for (const QString &key : peers->connectedKeys()) {
        OvNetData node;
        if (peers->nodeData(key, node))
            report.items.append(itemOf(node));
    }
    return report;
}

void OvDaemonProgramLink::sendReport()
{
    OvDataPack pack;
    statusReport().toPack(pack);
    OvDaemonOrvaneNetwork::instance()->sendCommand(StatusReport, pack);
}
