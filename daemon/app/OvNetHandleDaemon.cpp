#include "app/OvNetHandleDaemon.h"

#include "app/OvDaemonLogging.h"
#include "app/OvDaemonProgramLink.h"
#include "app/OvDaemonPrograms.h"
#include "app/OvDaemonSystemActions.h"
#include "app/OvRemoteLogFolder.h"
#include "app/OvSDNetwork.h"
#include "core/OvDaemonTransfer.h"
#include "core/OvTransferExpectations.h"

#include "remote/daemonlink/OvCommandeBase.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"
#include "remote/daemonlink/OvLogDownLoadReq.h"
#include "remote/daemonlink/OvOperateApp.h"
#include "remote/daemonlink/OvRemoteLogInfo.h"
#include "remote/daemonlink/OvStartApp.h"
#include "remote/daemonlink/OvUpgradeApp.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "network/link/OvNetData.h"
#include "ovconfig/OvConfiger.h"
#include "signature/OvInstallerSignature.h"
#include "process/OvProcessLauncher.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <tuple>

OvNetHandleDaemon::OvNetHandleDaemon(OvSDNetwork *peers, OvDaemonProgramLink *link, QObject *parent)
    : QObject(parent), peers(peers), link(link)
{
    powerAction = [](bool reboot) { return reboot ? rebootMachine() : shutdownMachine(); };
    publishing.setInterval(publishIntervalMs);
    connect(&publishing, &QTimer::timeout, this, &OvNetHandleDaemon::publishStatus);
    publishing.start();
    if (peers)
        connect(peers, &OvSDNetwork::commandReceived, this, &OvNetHandleDaemon::takeCommand);
    // The first status peers see carries the memory load already, not the
    // sampler's zeros of before its first tick.
    usage.sampleNow(nullptr);
    publishStatus();
    OvMsgEngine::instance()->subscribe(this, OvDaemonTransfer::FileArrived);
}

OvNetHandleDaemon::~OvNetHandleDaemon()
{
    OvMsgEngine::instance()->removeReceiver(this);
    // An auxiliary program outlives the daemon, as the user started it.
    for (QProcess *process : helpers)
        process->setParent(nullptr);
}

int OvNetHandleDaemon::roleOfMode(int appModel)
{
    switch (appModel) {
    case 0: return 2;
    case 1: return 4;
    case 2: return 8;
    default: return 0;
    }
}

void OvNetHandleDaemon::refuse(const QString &why)
{
    refused.append(why);
    qCWarning(lcDaemonGeneral).noquote() << why;
}

bool OvNetHandleDaemon::isAllowed(const QString &key, int type, const OvDataPack &pack)
{
    if (!peers || !peers->connectionNames().contains(key)) {
        refuse(QStringLiteral("Command %1 from %2 refused: the peer is not a proven connection").arg(type).arg(key));
        return false;
    }
    if (!OvPeerCommandProof::isGuarded(type))
        return true;
    QString why;
    const QByteArray proofKey = OvPeerCommandProof::localKey(*OvConfiger::instance());
    if (proofs.verify(pack, type, peers->localNode().name, proofKey, QDateTime::currentMSecsSinceEpoch(), &why))
        return true;
    refuse(QStringLiteral("Command %1 from %2 refused: %3").arg(type).arg(key, why));
    return false;
}

void OvNetHandleDaemon::takeCommand(const QString &key, int type, const OvDataPack &pack)
{
    if (type < 1508 || type > OvDaemonProgramLink::UpgradeRefused)
        return;
    if (!isAllowed(key, type, pack)) {
        // A proven peer learns that its upgrade did not run.
        if (type == 1508 && peers && peers->connectionNames().contains(key))
            tellUpgradeRefused(key, pack.value(QStringLiteral("filePath")).toString());
        return;
    }
    switch (type) {
    case 1508:
        return upgrade(key, pack);
    case 1515:
        return sendLogFile(key, pack);
    case 1509:
        return startMainProgram(pack);
    case 1510:
        return restartMainProgram(pack);
    case 1511:
        return powerDown(true);
    case 1512:
        return powerDown(false);
    case 1513:
        return replyLogList(key, pack);
    case 1514:
        if (!link || !link->takeListingWish(key))
            return refuse(QStringLiteral("A log listing from %1 that nobody asked for is dropped").arg(key));
        return OvDaemonLib::OvDaemonOrvaneNetwork::instance()->sendCommand(OvDaemonProgramLink::RemoteLogListing,
                                                                           pack);
    case 1516:
        return operateApp(pack);
    case OvDaemonProgramLink::InstallerAnnounced:
        return awaitInstaller(key, pack);
    case OvDaemonProgramLink::InstallerAwaited:
        return sendInstaller(key, pack);
    case OvDaemonProgramLink::UpgradeRefused:
        if (!link || !link->reportUpgradeRefused(key, pack))
            refuse(QStringLiteral("A refused upgrade from %1 that this machine did not ask for is dropped").arg(key));
        return;
    default:
        return;
    }
}

void OvNetHandleDaemon::publishStatus()
{
    if (!peers)
        return;
    OvDataPack system;
    system.setValue(QStringLiteral("cpu_usage"), usage.cpuUsage());
    system.setValue(QStringLiteral("mem_usage"), usage.memoryLoad());
    peers->setNodeData(QStringLiteral("system_info"), system);
    OvDataPack running;
    QStringList types;
    for (int type : helpers.keys())
        types.append(QString::number(type));
    running.setValue(QStringLiteral("running"), types);
    peers->setNodeData(QStringLiteral("third_app_status"), running);
    peers->setNodeData(QStringLiteral("app_password"), OvPeerCommandProof::publishedPassword(*OvConfiger::instance()));
}

void OvNetHandleDaemon::startMainProgram(const OvDataPack &pack)
{
    OvDaemonLib::OvStartApp start;
    start.fromPack(pack);
    OvConfiger &settings = *OvConfiger::instance();
    if (start.appType != MainProgram) {
        startProgramAsUser(OvDaemonPrograms::displayProgram(settings));
        return;
    }
    if (const int role = roleOfMode(start.appModel))
        settings.setConfigValue(QStringLiteral("OrvaneDeviceRole"), role);
    else
        qCCritical(lcDaemonGeneral).noquote() << QStringLiteral("指定打开主程序模式失败：") << start.appModel;
    startProgramAsUser(OvDaemonPrograms::mainProgram(settings));
}

bool OvNetHandleDaemon::processRuns(qint64 pid, const QString &program)
{
    if (pid <= 0)
        return false;
    const QString exe = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    return !exe.isEmpty() && exe == QFileInfo(program).canonicalFilePath();
}

void OvNetHandleDaemon::endMainProgram()
{
    const qint64 pid = link ? link->programPid() : -1;
    const QString program = OvDaemonPrograms::mainProgram(*OvConfiger::instance());
    if (pid == -1)
        return;
    // The pid is the socket's, but the process may have gone and the
    // number been reused: only the installed program is ended.
    if (!processRuns(pid, program))
        return refuse(QStringLiteral("Process %1 does not run %2; it is not ended").arg(pid).arg(program));
    ::kill(pid_t(pid), SIGTERM);
}

void OvNetHandleDaemon::restartMainProgram(const OvDataPack &pack)
{
    if (link)
        link->forgetProgram();
    endMainProgram();
    const OvDataPack kept = pack.clone();
    QTimer::singleShot(restartDelayMs, this, [this, kept] { startMainProgram(kept); });
}

void OvNetHandleDaemon::powerDown(bool reboot)
{
    // The main program closes its show first; the system is asked only when
    // it said goodbye, its link dropped, or the wait is over.
    if (link && link->programRuns()) {
        link->forgetProgram();
        endMainProgram();
        QElapsedTimer waited;
        waited.start();
        while (link->programRuns() && waited.elapsed() < programQuitWaitMs) {
            QEventLoop wait;
            QTimer::singleShot(50, &wait, &QEventLoop::quit);
            wait.exec();
        }
        qCInfo(lcDaemonGeneral).noquote() << "The main program"
                                          << (link->programSaidGoodbye() ? "said goodbye" : "did not say goodbye")
                                          << "before the" << (reboot ? "reboot" : "power-off");
    }
    const bool done = powerAction(reboot);
    qCInfo(lcDaemonGeneral).noquote() << (reboot ? "Reboot" : "Power-off") << (done ? "asked of the system" : "refused");
}

void OvNetHandleDaemon::operateApp(const OvDataPack &pack)
{
    OvDaemonLib::OvOperateApp operate;
    operate.fromPack(pack);
    if (operate.appType != VncServer)
        return;
    if (operate.appControl == 1)
        return startVncServer();
    if (operate.appControl == 2)
        return stopVncServer();
}

void OvNetHandleDaemon::startVncServer()
{
    if (vncRuns()) {
        qCWarning(lcDaemonGeneral).noquote() << QStringLiteral("VNC 运行中，无法再次启动.");
        return;
    }
    if (stoppingVnc)
        return refuse(QStringLiteral("The VNC server is still stopping; start it again when it has ended"));
    OvConfiger &settings = *OvConfiger::instance();
    const QString program = OvDaemonPrograms::vncServer(settings);
    const QString passwords = OvDaemonPrograms::vncPasswordFile(settings);
    if (program.isEmpty())
        return refuse(QStringLiteral("No VNC server is installed (\"DaemonVncServer\")"));
    if (passwords.isEmpty() || !QFileInfo(passwords).isFile())
        return refuse(QStringLiteral("The VNC server starts only with a password file (\"DaemonVncPasswordFile\")"));
    auto *process = new QProcess(this);
    process->setProgram(program);
    process->setArguments({QStringLiteral("-rfbauth"), passwords, QStringLiteral("-listen"),
                           OvDaemonPrograms::vncInterface(settings), QStringLiteral("-rfbport"),
                           QString::number(OvDaemonPrograms::vncPort(settings)), QStringLiteral("-forever"),
                           QStringLiteral("-shared")});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    helpers.insert(VncServer, process);
    publishStatus();
}

void OvNetHandleDaemon::stopVncServer()
{
    QProcess *process = helpers.take(VncServer);
    if (!process) {
        qCWarning(lcDaemonGeneral).noquote() << QStringLiteral("VNC 未运行，无法关闭.");
        return;
    }
    // The server is asked to end and given two seconds before it is killed;
    // the daemon's thread, which carries the peers and the program link,
    // does not wait for it meanwhile.
    stoppingVnc = process;
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), process, &QObject::deleteLater);
    QTimer::singleShot(vncStopGraceMs, process, [process] { process->kill(); });
    process->terminate();
    publishStatus();
}

void OvNetHandleDaemon::replyLogList(const QString &key, const OvDataPack &pack)
{
    OvDaemonLib::OvCommandeBase request;
    request.fromPack(pack);
    OvDaemonLib::OvRemoteLogInfo reply;
    reply.connectName = request.connectName;
    reply.listing = OvRemoteLogFolder::listing(OvRemoteLogFolder::mainProgramFolder());
    OvDataPack written;
    reply.toPack(written);
    peers->sendCommand(key, 1514, written);
}

void OvNetHandleDaemon::awaitInstaller(const QString &key, const OvDataPack &pack)
{
    const QString path = pack.value(QStringLiteral("filePath")).toString();
    const quint64 size = pack.value(QStringLiteral("fileSize")).toULongLong();
    const QString name = OvDaemonTransfer::receiveName(path);
    const quint64 bound = OvDaemonTransfer::maxExpectedBytes(*OvConfiger::instance());
    if (name.isEmpty() || size == 0 || size > bound)
        return refuse(QStringLiteral("Installer %1 of %2 bytes announced by %3 refused: no plain name, or a size "
                                     "beyond %4 bytes")
                          .arg(path.left(256)).arg(size).arg(key).arg(bound));
    OvTransferExpectations::process().expect(key, name, size);
    const quint64 signatureSize = pack.value(QStringLiteral("signatureSize")).toULongLong();
    if (signatureSize > 0 && signatureSize <= quint64(OvInstallerSignature::maxFileBytes))
        OvTransferExpectations::process().expect(key, name + QLatin1String(OvInstallerSignature::fileSuffix),
                                                 signatureSize);
    qCInfo(lcDaemonGeneral).noquote() << "Installer" << name << "of" << size << "bytes awaited from" << key;
    OvDataPack ready;
    ready.setValue(QStringLiteral("filePath"), path);
    peers->sendCommand(key, OvDaemonProgramLink::InstallerAwaited, ready);
}

QString OvNetHandleDaemon::verifiedInstaller(const QString &key, const QString &filePath)
{
    const QString name = OvDaemonTransfer::receiveName(filePath);
    const QString local = receivedFiles.value(name);
    if (local.isEmpty()) {
        qCCritical(lcDaemonGeneral).noquote() << QStringLiteral("伺服本地缓存无此文件名:") + name;
        refuse(QStringLiteral("Upgrade from %1 refused: no installer %2 arrived").arg(key, name.left(256)));
        return QString();
    }
    if (!QFileInfo(local).isFile()) {
        qCCritical(lcDaemonGeneral).noquote() << QStringLiteral("伺服本地无此路径的文件:") + local;
        refuse(QStringLiteral("Upgrade from %1 refused: the installer %2 is gone").arg(key, local));
        return QString();
    }
    if (!local.endsWith(QLatin1String(installerSuffix))) {
        refuse(QStringLiteral("Upgrade from %1 refused: %2 is no %3 installer").arg(key, local, installerSuffix));
        return QString();
    }
    QString why;
    const QString signature = receivedFiles.value(name + QLatin1String(OvInstallerSignature::fileSuffix));
    const QByteArray signatureBytes = signature.isEmpty() ? QByteArray() : OvInstallerSignature::readFile(signature, &why);
    if (signature.isEmpty())
        why = QStringLiteral("no signature file came with it");
    const QString publisher = OvConfiger::instance()->value(QString::fromLatin1(publisherKeySetting)).toString();
    if (signatureBytes.isEmpty() || !OvInstallerSignature::verify(local, signatureBytes, publisher, &why)) {
        qCCritical(lcDaemonGeneral).noquote() << "Installer" << local << "not run:" << why;
        refuse(QStringLiteral("Upgrade with %1 from %2 refused: %3").arg(local, key, why));
        return QString();
    }
    return local;
}

void OvNetHandleDaemon::upgrade(const QString &key, const OvDataPack &pack)
{
    OvDaemonLib::OvUpgradeApp request;
    request.fromPack(pack);
    const QString installer = verifiedInstaller(key, request.filePath);
    if (installer.isEmpty())
        return tellUpgradeRefused(key, request.filePath);
    qCInfo(lcDaemonGeneral).noquote() << "Installer" << installer << "from" << key << "verified; it runs in"
                                      << upgradeDelayMs << "ms";
    // The installer replaces the auxiliary programs too.
    if (vncRuns())
        stopVncServer();
    markRunAsInvoker(installer);
    QTimer::singleShot(upgradeDelayMs, this, [this, key, request, installer] {
        if (!runInstaller(installer))
            tellUpgradeRefused(key, request.filePath);
    });
}

void OvNetHandleDaemon::tellUpgradeRefused(const QString &key, const QString &filePath)
{
    // The requester shows why; the reason is this daemon's last refusal.
    OvDataPack refusal;
    refusal.setValue(QStringLiteral("filePath"), filePath);
    refusal.setValue(QStringLiteral("reason"), refused.value(refused.size() - 1));
    peers->sendCommand(key, OvDaemonProgramLink::UpgradeRefused, refusal);
}

bool OvNetHandleDaemon::runInstaller(const QString &installer)
{
    QFile::setPermissions(installer, QFile::permissions(installer) | QFileDevice::ExeOwner);
    qint64 pid = 0;
    QString why;
    // By argument vector, in its own folder, outliving the daemon it replaces.
    OvLaunchOptions options;
    options.workingDirectory = QFileInfo(installer).absolutePath();
    if (!OvProcessLauncher::startDetached(installer, QStringList(), options, &pid, &why)) {
        qCCritical(lcDaemonGeneral).noquote() << "Installer" << installer << "does not start:" << why;
        refuse(QStringLiteral("Installer %1 does not start: %2").arg(installer, why));
        return false;
    }
    qCInfo(lcDaemonGeneral).noquote() << "Installer" << installer << "runs as pid" << pid << "; the daemon ends";
    ++installersRun;
    OvMsgEngine::instance()->sendSignal(quitMessage, false);
    return true;
}

void OvNetHandleDaemon::customEvent(QEvent *event)
{
    auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *arrival = any ? any->valueAs<std::tuple<QString, QString>>() : nullptr;
    if (int(event->type()) != OvDaemonTransfer::FileArrived || !arrival)
        return QObject::customEvent(event);
    takeArrival(std::get<0>(*arrival), std::get<1>(*arrival));
}

void OvNetHandleDaemon::takeArrival(const QString &key, const QString &path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return;
    // Remembered by name: an upgrade names its installer so.
    receivedFiles.insert(file.fileName(), file.absoluteFilePath());
    if (!link || !link->takeFetchedLog(key, file.fileName()))
        return;
    const QString editor = OvDaemonPrograms::textEditor(*OvConfiger::instance());
    QString why;
    if (OvProcessLauncher::startDetached(editor, {file.absoluteFilePath()}, nullptr, &why))
        qCInfo(lcDaemonGeneral).noquote() << "Log file" << file.absoluteFilePath() << "from" << key << "opened in" << editor;
    else
        refuse(QStringLiteral("Log file %1 from %2 arrived, but %3 does not start: %4")
                   .arg(file.absoluteFilePath(), key, editor, why));
}

void OvNetHandleDaemon::sendInstaller(const QString &key, const OvDataPack &pack)
{
    const QString asked = pack.value(QStringLiteral("filePath")).toString();
    const QString path = link ? link->takeAnnouncedInstaller(key, asked) : QString();
    if (path.isEmpty())
        return refuse(QStringLiteral("%1 awaits installer %2, which this machine did not announce to it")
                          .arg(key, asked.left(256)));
    qCInfo(lcDaemonGeneral).noquote() << "Installer" << path << "goes to" << key;
    // The signature first: it has arrived when the installer's end is
    // reported and the upgrade asked for.
    const QString signature = path + QLatin1String(OvInstallerSignature::fileSuffix);
    if (QFileInfo(signature).isFile())
        peers->sendFiles(key, signature);
    peers->sendFiles(key, path);
}

void OvNetHandleDaemon::sendLogFile(const QString &key, const OvDataPack &pack)
{
    OvDaemonLib::OvLogDownLoadReq request;
    request.fromPack(pack);
    QString why;
    const QString path = OvRemoteLogFolder::servable(OvRemoteLogFolder::mainProgramFolder(), request.filePath, &why);
    if (path.isEmpty())
        return refuse(QStringLiteral("Log file %1 asked by %2 refused: %3").arg(request.filePath, key, why));
    qCInfo(lcDaemonGeneral).noquote() << "Log file" << path << "goes to" << key;
    peers->sendFiles(key, path);
}
