#include "app/OvDaemonControl.h"

#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonInstanceLock.h"
#include "app/OvDaemonLogging.h"
#include "app/OvDaemonProgramLink.h"
#include "app/OvDaemonPrograms.h"
#include "app/OvDaemonSystemActions.h"
#include "app/OvNetHandleDaemon.h"
#include "app/OvSystemTray.h"
#include "app/OvSDNetwork.h"
#include "core/OvClient.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "remote/daemonlink/OvDaemonOrvaneNetwork.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <tuple>

OvDaemonControl::OvDaemonControl(QObject *parent)
    : QObject(parent)
{
}

OvDaemonControl::~OvDaemonControl()
{
    OvMsgEngine::instance()->removeReceiver(this);
    // The handlers go before the network they use.
    delete operations;
    delete link;
    delete network;
    delete trayIcon;
}

bool OvDaemonControl::start(const QStringList &arguments, QString *error)
{
    OvConfiger::setDefaultRegRoot(OvDaemonIdentity::settingsRoot());
    if (!readNetworkOptions(arguments, error))
        return false;
    registerWithTheSystem();
    watchInstanceLock();
    showTray();
    startPeerNetwork();
    startProgramLink();
    OvMsgEngine::instance()->subscribe(this, quitMessage);
    return true;
}

bool OvDaemonControl::readNetworkOptions(const QStringList &arguments, QString *error)
{
    QStringList problems;
    OvDaemonNetworkOptions read = OvDaemonNetworkOptions::fromSettings(*OvConfiger::instance(), &problems);
    for (const QString &problem : problems)
        qCWarning(lcDaemonNetwork).noquote() << problem;
    if (!read.applyArguments(arguments, error))
        return false;
    options = read;
    qCInfo(lcDaemonNetwork).noquote() << "Peer network:" << options.describe();
    return true;
}

void OvDaemonControl::registerWithTheSystem()
{
    const QString program = QCoreApplication::applicationFilePath();
    clearUserLayer(program);
    markRunAsAdmin(program);
    registerLogonTask(OvDaemonIdentity::logonTaskName(), QDir::toNativeSeparators(program));
}

void OvDaemonControl::watchInstanceLock()
{
    lockWatch = new QTimer(this);
    lockWatch->setInterval(lockCheckIntervalMs);
    connect(lockWatch, &QTimer::timeout, this, [this] {
        if (OvDaemonInstanceLock::process().check() != OvDaemonInstanceLock::State::Lost)
            return;
        lockWatch->stop();
        emit instanceLost();
    });
    lockWatch->start();
}

void OvDaemonControl::startPeerNetwork()
{
    OvMsgEngine::instance()->subscribe(this, OvClient::ConnectionComplete);
    network = new OvSDNetwork;
    network->configureAsDaemon(options);
    network->start();
}

void OvDaemonControl::startProgramLink()
{
    link = new OvDaemonProgramLink(network, this);
    link->start();
    operations = new OvNetHandleDaemon(network, link, this);
}

void OvDaemonControl::showTray()
{
    OvConfiger &settings = *OvConfiger::instance();
    OvSystemTray::Programs programs;
    programs.mainProgram = OvDaemonPrograms::mainProgram(settings);
    programs.ndiSender = OvDaemonPrograms::ndiSender(settings);
    programs.assistant = OvDaemonPrograms::assistant(settings);
    programs.start = [](const QString &path) { return startProgramAsUser(path); };
    trayIcon = new OvSystemTray(programs);
    trayIcon->show();
}

void OvDaemonControl::quit()
{
    qCInfo(lcDaemonGeneral) << "OvDaemon ends";
    if (trayIcon)
        trayIcon->hide();
    if (network)
        network->abortTransfers();
    OvDaemonLib::OvDaemonOrvaneNetwork::instance()->close();
    qCInfo(lcDaemonGeneral) << "Transfers aborted and the link to the main program closed";
    QCoreApplication::exit(0);
}

void OvDaemonControl::customEvent(QEvent *event)
{
    if (int(event->type()) == quitMessage)
        return quit();
    auto *report = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *complete = report ? report->valueAs<std::tuple<QString, OvNetData>>() : nullptr;
    if (int(event->type()) != OvClient::ConnectionComplete || !complete)
        return QObject::customEvent(event);
    qCInfo(lcDaemonNetwork).noquote() << "Peer daemon connected:" << std::get<0>(*complete) << "node"
                                      << std::get<1>(*complete).name;
}
