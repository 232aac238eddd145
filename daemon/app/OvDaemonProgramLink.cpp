#include "app/OvDaemonProgramLink.h"

#include "app/OvDaemonLogging.h"
#include "app/OvDaemonPrograms.h"
#include "app/OvDaemonSystemActions.h"
#include "app/OvPeerCommandProof.h"
#include "app/OvSDNetwork.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"

#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"
#include "remote/daemonlink/OvLogDownLoadReq.h"
#include "remote/daemonlink/OvUpgradeApp.h"

#include "datapack/OvDataPackRecordWriter.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"
#include "signature/OvInstallerSignature.h"

#include <QDateTime>
#include <QFileInfo>

#include <cstring>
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
    return OvPeerCommandProof::publishedPassword(*OvConfiger::instance());
}

// The main program's maintenance requests, each to one peer daemon.
constexpr int forwardedRequests[] = {13007, 13008, 13009, 13012, 13013, 13014, 13015, 13016, 13018};

bool samePath(const QString &a, const QString &b)
{
    const QString left = QFileInfo(a).canonicalFilePath();
    return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

// A value a peer published, read in place: the report reads some hundred of
// them each second.
const QVariant *publishedValue(const OvNetData &node, const QString &table, const QString &key)
{
    const auto found = node.data.constFind(table);
    return found == node.data.cend() ? nullptr : found->findStored(key);
}

// The four tables the report reads of what a peer published, found in one
// walk of its few tables (null where it published none).
struct ReportTables
{
    const OvDataPack *system = nullptr;
    const OvDataPack *programs = nullptr;
    const OvDataPack *password = nullptr;
    const OvDataPack *program = nullptr;
};

// Compared as they lie: the report compares a few hundred names a second.
bool isNamed(const QString &name, const QString &table)
{
    return name.size() == table.size()
           && std::memcmp(name.constData(), table.constData(), size_t(name.size()) * sizeof(QChar)) == 0;
}

ReportTables reportTables(const OvNetData &node)
{
    ReportTables found;
    for (auto table = node.data.cbegin(); table != node.data.cend(); ++table) {
        const QString &name = table.key();
        if (isNamed(name, systemInfo))
            found.system = &*table;
        else if (isNamed(name, thirdAppStatus))
            found.programs = &*table;
        else if (isNamed(name, appPassword))
            found.password = &*table;
        else if (isNamed(name, mainAppInfo))
            found.program = &*table;
    }
    return found;
}

// What findStored finds: the few values of a published table are walked
// from the end, since of a key read twice the later value counts.
const QVariant *valueIn(const OvDataPack *table, const QString &key)
{
    if (!table)
        return nullptr;
    const OvOrderedMap &values = table->values();
    constexpr int walkedValues = 8;
    if (values.size() > walkedValues)
        return values.find(key);
    for (auto entry = values.end(); entry != values.begin();) {
        --entry;
        if (isNamed(entry->key, key))
            return &entry->value;
    }
    return nullptr;
}

bool isTrue(const QVariant *value)
{
    return value && value->toBool();
}

} // namespace

OvDaemonProgramLink::OvDaemonProgramLink(OvSDNetwork *peers, QObject *parent) : QObject(parent), peers(peers)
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
    for (int id : forwardedRequests)
        OvMsgEngine::instance()->subscribe(this, id);
    for (int id : {int(OvDaemonTransfer::Progress), int(OvDaemonTransfer::JobEnded)})
        OvMsgEngine::instance()->subscribe(this, id);
    // Only whether a password is set travels, never the password.
    if (peers)
        peers->setNodeData(appPassword, hasPasswordPack());
    OvDaemonOrvaneNetwork::instance()->start();
}

void OvDaemonProgramLink::customEvent(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const int id = int(event->type());
    if (id == OvDaemonTransfer::Progress || id == OvDaemonTransfer::JobEnded)
        return reportInstaller(id, event);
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
        if (peerCommandOf(id))
            return forward(id, std::get<1>(*command).clone());
        return;
    }
}

void OvDaemonProgramLink::linkChanged(bool up)
{
    const bool wasRunning = runs;
    runs = up;
    if (up) {
        saidGoodbye = false;
        forgotten = false;
        pid = OvDaemonOrvaneNetwork::instance()->peerProcessId();
        qCInfo(lcDaemonGeneral) << "The main program is linked, pid" << pid;
        return;
    }
    reports.stop();
    qCInfo(lcDaemonGeneral).noquote() << "The main program's link dropped"
                                      << (saidGoodbye ? "after it said it quits" : "without a word")
                                      << (isDebug ? "(a debug run)" : "");
    pid = -1;
    if (wasRunning && !saidGoodbye && !isDebug && !forgotten && !appFilePath.isEmpty())
        restartProgram();
}

void OvDaemonProgramLink::restartProgram()
{
    // Only the program this daemon is set up for starts, whatever the
    // program said its path was.
    const QString installed = OvDaemonPrograms::mainProgram(*OvConfiger::instance());
    if (!samePath(installed, appFilePath))
        qCWarning(lcDaemonGeneral).noquote() << "The main program said it runs from" << appFilePath
                                             << "; the daemon starts the installed" << installed;
    ++restartCount;
    qCWarning(lcDaemonGeneral).noquote() << "The main program ended without a goodbye; starting" << installed;
    startProgramAsUser(installed);
}

void OvDaemonProgramLink::forgetProgram()
{
    forgotten = true;
    appFilePath.clear();
}

int OvDaemonProgramLink::peerCommandOf(int request)
{
    switch (request) {
    case 13007: return 1513;
    case 13008: return 1515;
    case 13012: return 1508;
    case 13013: return 1509;
    case 13014: return 1510;
    case 13015: return 1511;
    case 13016: return 1512;
    case 13018: return 1516;
    case 13009: return InstallerAnnounced;
    default: return 0;
    }
}

QString OvDaemonProgramLink::peerKeyOf(const QString &connectName) const
{
    if (!peers || connectName.isEmpty())
        return QString();
    for (const QString &key : peers->connectionNames()) {
        OvNetData node;
        if (key == connectName || (peers->nodeRecord(key, node) && node.name == connectName))
            return key;
    }
    return QString();
}

bool OvDaemonProgramLink::takeListingWish(const QString &peerKey)
{
    return listingWishes.remove(peerKey);
}

void OvDaemonProgramLink::forward(int request, OvDataPack pack)
{
    // The password is for the proof only: it goes no further than here.
    const QString password = pack.value(QStringLiteral("accessPassword")).toString();
    pack.removeValue(QStringLiteral("accessPassword"));
    const QString target = pack.value(QStringLiteral("connectName")).toString();
    const int type = peerCommandOf(request);
    const QString key = peerKeyOf(target);
    if (key.isEmpty()) {
        qCWarning(lcDaemonGeneral).noquote() << "No peer daemon" << target << "is connected; request" << request
                                             << "dropped";
        return;
    }
    OvNetData node;
    peers->nodeRecord(key, node);
    // Reboot and power-off carry nothing but their proof.
    if (type == 1511 || type == 1512)
        pack = OvDataPack();
    if (type == InstallerAnnounced && !announceInstaller(key, pack))
        return;
    if (OvPeerCommandProof::isGuarded(type)) {
        const QByteArray proofKey = OvPeerCommandProof::keyFor(password, node.data.value(appPassword));
        if (!proofKey.isEmpty())
            OvPeerCommandProof::sign(pack, type, node.name, proofKey, QDateTime::currentMSecsSinceEpoch());
    }
    if (type == 1513)
        listingWishes.insert(key);
    if (type == 1515)
        expectLogFile(key, pack);
    if (type == 1508)
        upgradesAsked.insert(key, pack.value(QStringLiteral("filePath")).toString());
    qCInfo(lcDaemonGeneral).noquote() << "Request" << request << "goes to" << target << "as" << type;
    peers->sendCommand(key, type, pack);
}

bool OvDaemonProgramLink::announceInstaller(const QString &key, OvDataPack &pack)
{
    OvDaemonLib::OvUpgradeApp upgrade;
    upgrade.fromPack(pack);
    const QFileInfo installer(upgrade.filePath);
    if (!installer.isFile() || installer.size() <= 0) {
        qCWarning(lcDaemonGeneral).noquote() << "Installer" << upgrade.filePath << "is no file to send";
        OvDataPack result;
        result.setValue(QStringLiteral("filePath"), upgrade.filePath);
        result.setValue(QStringLiteral("result"), 3);
        OvDaemonOrvaneNetwork::instance()->sendCommand(InstallerResult, result);
        return false;
    }
    pack.setValue(QStringLiteral("fileSize"), quint64(installer.size()));
    // The signature travels as a file of its own; the target awaits it only
    // when one is announced.
    const QFileInfo signature(upgrade.filePath + QLatin1String(OvInstallerSignature::fileSuffix));
    if (signature.isFile())
        pack.setValue(QStringLiteral("signatureSize"), quint64(signature.size()));
    announced.insert(key, upgrade.filePath);
    return true;
}

QString OvDaemonProgramLink::takeAnnouncedInstaller(const QString &peerKey, const QString &filePath)
{
    if (!announced.contains(peerKey, filePath))
        return QString();
    announced.remove(peerKey, filePath);
    installersSent.insert(peerKey, filePath);
    return filePath;
}

void OvDaemonProgramLink::reportInstaller(int id, QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    OvDataPack report;
    if (id == OvDaemonTransfer::Progress) {
        const auto *progress = any ? any->valueAs<std::tuple<QString, QString, quint64, quint64>>() : nullptr;
        if (!progress || !installersSent.contains(std::get<0>(*progress), std::get<1>(*progress)))
            return;
        report.setValue(QStringLiteral("filePath"), std::get<1>(*progress));
        report.setValue(QStringLiteral("progress"), std::get<2>(*progress));
        report.setValue(QStringLiteral("speed"), std::get<3>(*progress));
        return OvDaemonOrvaneNetwork::instance()->sendCommand(InstallerProgress, report);
    }
    const auto *ended = any ? any->valueAs<std::tuple<QString, QString, bool, int>>() : nullptr;
    if (!ended || !installersSent.contains(std::get<0>(*ended), std::get<1>(*ended)))
        return;
    installersSent.remove(std::get<0>(*ended), std::get<1>(*ended));
    qCInfo(lcDaemonGeneral).noquote() << "Installer" << std::get<1>(*ended) << "sent to" << std::get<0>(*ended)
                                      << "with result" << std::get<3>(*ended);
    report.setValue(QStringLiteral("filePath"), std::get<1>(*ended));
    report.setValue(QStringLiteral("result"), std::get<3>(*ended));
    OvDaemonOrvaneNetwork::instance()->sendCommand(InstallerResult, report);
}

void OvDaemonProgramLink::expectLogFile(const QString &key, const OvDataPack &pack)
{
    OvDaemonLib::OvLogDownLoadReq request;
    request.fromPack(pack);
    const QString name = OvDaemonTransfer::receiveName(request.filePath);
    if (name.isEmpty())
        return;
    OvTransferExpectations::process().expect(key, name, OvDaemonTransfer::maxExpectedBytes(*OvConfiger::instance()));
    logsAsked.insert(key, name);
}

bool OvDaemonProgramLink::reportUpgradeRefused(const QString &peerKey, const OvDataPack &refusal)
{
    const QString filePath = refusal.value(QStringLiteral("filePath")).toString();
    if (upgradesAsked.remove(peerKey, filePath) == 0)
        return false;
    const QString reason = refusal.value(QStringLiteral("reason")).toString().left(512);
    qCWarning(lcDaemonGeneral).noquote() << "Installer" << filePath << "not run by" << peerKey << ":" << reason;
    OvDataPack report;
    report.setValue(QStringLiteral("filePath"), filePath);
    report.setValue(QStringLiteral("result"), upgradeRefusedResult);
    report.setValue(QStringLiteral("reason"), reason);
    OvDaemonOrvaneNetwork::instance()->sendCommand(InstallerResult, report);
    return true;
}

bool OvDaemonProgramLink::takeFetchedLog(const QString &peerKey, const QString &name)
{
    return logsAsked.remove(peerKey, name) > 0;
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
        peers->setNodeData(mainAppInfo, info);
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
    if (const QVariant *cpu = publishedValue(node, systemInfo, QStringLiteral("cpu_usage"))) {
        item.cpu_usage = cpu->toInt();
        const QVariant *memory = publishedValue(node, systemInfo, QStringLiteral("mem_usage"));
        item.mem_usage = memory ? memory->toInt() : 0;
    }
    const QVariant *thin = publishedValue(node, mainAppInfo, QStringLiteral("isThin"));
    item.is_thin = thin && thin->toBool();
    if (const QVariant *running = publishedValue(node, thirdAppStatus, QStringLiteral("running")))
        item.third_app = running->toStringList();
    const QVariant *password = publishedValue(node, appPassword, QStringLiteral("hasPassword"));
    item.pwd = password && password->toBool();
    return item;
}

OvDaemonLib::OvDaemonNetData OvDaemonProgramLink::statusReport() const
{
    OvDaemonLib::OvDaemonNetData report;
    if (!peers)
        return report;
    OvDaemonLib::OvDaemonNetDataItem own = itemOf(peers->localNode());
    own.is_thin = isThin;
    own.pwd = hasPasswordPack().value(QStringLiteral("hasPassword")).toBool();
    report.items.append(own);
    peers->forEachProvenNode([&report](const OvNetData &node) { report.items.append(itemOf(node)); });
    return report;
}

QByteArray OvDaemonProgramLink::statusReportBytes() const
{
    // About what one machine's record takes, so the bytes grow rarely.
    constexpr int bytesPerItem = 600;
    OvDataPackRecordWriter writer(64 + bytesPerItem * qMax(1, identities.size()));
    writer.beginNode(0);
    const int countAt = writer.beginUncountedChildren();
    int count = 0;
    if (peers) {
        const OwnFlags own{isThin, hasPasswordPack().value(QStringLiteral("hasPassword")).toBool()};
        writeItem(writer, count++, peers->localNode(), &own);
        peers->forEachProvenNode([&](const OvNetData &node) { writeItem(writer, count++, node, nullptr); });
    }
    identities.keep(count);
    writer.setChildCount(countAt, count);
    writer.endNode();
    return writer.take();
}

void OvDaemonProgramLink::writeItem(OvDataPackRecordWriter &writer, int place, const OvNetData &node,
                                    const OwnFlags *own) const
{
    static const QString cpuUsage = QStringLiteral("cpu_usage"), memUsage = QStringLiteral("mem_usage"),
                         running = QStringLiteral("running"), thinKey = QStringLiteral("isThin"),
                         hasPassword = QStringLiteral("hasPassword");
    const ReportTables tables = reportTables(node);
    const QVariant *cpu = valueIn(tables.system, cpuUsage);
    const QVariant *memory = cpu ? valueIn(tables.system, memUsage) : nullptr;
    const QVariant *programs = valueIn(tables.programs, running);
    identities.write(writer, place, node);
    // As itemOf reads them: no figures without the processor's.
    OvDaemonLib::OvDaemonNetDataItem::writeFigures(writer, cpu ? cpu->toInt() : -1,
                                                   cpu ? (memory ? memory->toInt() : 0) : -1,
                                                   programs ? programs->toStringList() : QStringList(),
                                                   own ? own->password : isTrue(valueIn(tables.password, hasPassword)),
                                                   own ? own->thin : isTrue(valueIn(tables.program, thinKey)));
}

void OvDaemonProgramLink::sendReport()
{
    OvDaemonOrvaneNetwork::instance()->sendCommandBytes(StatusReport, statusReportBytes());
}
