#include "app/OvDaemonControl.h"

#include "app/OvDaemonIdentity.h"
#include "app/OvDaemonInstanceLock.h"
#include "app/OvDaemonLogging.h"
#include "app/OvDaemonSystemActions.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

OvDaemonControl::OvDaemonControl(QObject *parent)
    : QObject(parent)
{
}

bool OvDaemonControl::start(const QStringList &arguments, QString *error)
{
    OvConfiger::setDefaultRegRoot(OvDaemonIdentity::settingsRoot());
    if (!readNetworkOptions(arguments, error))
        return false;
    registerWithTheSystem();
    watchInstanceLock();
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
