#include "shell/OrvaneApplication.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OvCommandLineHandOver.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvInputGate.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvLogCategories.h"
#include "shell/OvLowDiskWarning.h"
#include "shell/OvMainWindowAccess.h"
#include "shell/OvAutoBackupArgument.h"
#include "shell/OvProjectArguments.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvStartupHooks.h"
#include "shell/OvStartupWritability.h"

#include "command/OvStationNetwork.h"
#include "shell/OvSDNetwork.h"
#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "invoker/OvThreadHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "ovconfig/OvConfiger.h"
#include "process/OvTerminationSignals.h"
#include "singleton/OvSingletonRegistry.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
#include <QMainWindow>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

namespace {

OrvaneApplication *currentApplication = nullptr;
const char handOverBufferProperty[] = "ovHandOverBuffer";
constexpr int handOverReadTimeoutMs = 2000;

QString hostProductName()
{
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QString name = context ? context->productName() : QString();
    return name.isEmpty() ? QStringLiteral("Orvane") : name;
}

QString hostExeName()
{
    IOrvaneHostContext *context = OrvaneDllProvider::instance()->hostContext();
    const QString name = context ? context->exeName() : QString();
    return name.isEmpty() ? QStringLiteral("Orvane") : name;
}

} // namespace

int &OrvaneApplication::prepareProcess(int &argc)
{
    OvStartupWritability::disableUnwritableShaderCache();
    return argc;
}

void OrvaneApplication::checkWritableFolders()
{
    OvConfiger *settings = OvConfiger::instance();
    // The recent-projects list is the settings file "Projects" of the
    // product's organisation ("Display" below it for the display variant).
    const QSettings recent(product + (displayVariant ? QStringLiteral("/Display") : QString()), QStringLiteral("Projects"));
    const QString recentList = QFileInfo(recent.fileName()).absolutePath();
    const QList<OvStartupWritability::Folder> refused = OvStartupWritability::refusing({
        {tr("设置"), settings->getConfigPath(), QString()},
        {tr("日志"), settings->getDefaultMsgLogPath(), QString()},
        {tr("最近工程列表"), recentList, QString()},
    });
    if (!refused.isEmpty())
        unwritableText = OvStartupWritability::message(refused);
}

OrvaneApplication::OrvaneApplication(int &argc, char **argv)
    : QApplication(prepareProcess(argc), argv)
{
    currentApplication = this;
    // Developer lines stay out of the terminal until the settings say
    // otherwise; QT_LOGGING_RULES still decides above both.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    product = hostProductName();
    const QString exeName = hostExeName();
    displayVariant = exeName == QLatin1String("Display");
    // Each variant keeps its own settings, so the two never overwrite each
    // other's "ExeName".
    OvConfiger::setDefaultRegRoot(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\") + product
                                  + (displayVariant ? QStringLiteral("_Display") : QString()));
    OvConfiger::instance()->setConfigValue(QStringLiteral("ExeName"), exeName);
    // "DebugInfoValid" asks for developer lines, in the log and here alike.
    if (OvConfiger::instance()->getConfigBool(QStringLiteral("DebugInfoValid")))
        QLoggingCategory::setFilterRules(QString());

    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    arguments = applyAutoBackupArgument(arguments, OvConfiger::instance(), &refusedArgument);
    arguments = OvCommandLineHandOver::withAbsoluteProjectPath(arguments);
    recordCommandLine();
    if (!setupSingleInstance())
        return;

    followTerminationSignals();
    OvShellResources::ensureLoaded();
    setStyleSheet(loadApplicationStyleSheet());
    installTranslations();
    checkWritableFolders();
    startApplicationServices();
    if (!Instance<OvThreadHelper>::instance()->startThreadAndWait())
        qCWarning(orvaneCategory) << "The application worker thread did not start";
    applicationReadyHooks().run();
}

OrvaneApplication::~OrvaneApplication()
{
    applicationExitHooks().run();
    InvokerHelper::instance()->clearReady();
    Instance<OvThreadHelper>::instance()->quit();
    // The last step of a normal shut-down: the exit watchdog is not needed.
    OvExitWatchdog::instance().disarm();
    if (currentApplication == this)
        currentApplication = nullptr;
}

QString OrvaneApplication::refusedArgumentText() const
{
    return refusedArgument.isEmpty() ? QString() : autoBackupRefusalText(refusedArgument);
}

OrvaneApplication *OrvaneApplication::current()
{
    return currentApplication;
}

void OrvaneApplication::recordCommandLine()
{
    // The per-user store picks the display file from "ExeName", set above.
    OvFileIniManager::setValue(QStringLiteral("OvCommandLine"), OvCommandLineHandOver::joined(arguments));
}

void OrvaneApplication::followTerminationSignals()
{
    // A request to end from outside (the run script, the session, kill)
    // closes the window as quitting does, without asking: nobody is there
    // to answer.
    auto *termination = new OvTerminationSignals(this);
    connect(termination, &OvTerminationSignals::terminationRequested, this, [] {
        if (OvMainWindowAccess::isInitialized())
            OvMainWindowAccess::closeAfterQuit();
        else
            QCoreApplication::quit();
    });
}

void OrvaneApplication::installTranslations()
{
    OvLanguageManager *languages = OvLanguageManager::instance();
    QString code = OvConfiger::instance()->stringValue(QStringLiteral("Language"));
    if (code.isEmpty())
        code = OvLanguageManager::systemLanguage(OvConfiger::instance()->getApplicationInstallPath(),
                                                 QLocale::system().name());
    languages->setLanguage(code);
    for (const QString &path : languages->translationFiles()) {
        auto *translator = new QTranslator(this);
        bool loaded = translator->load(path);
        // Qt's own texts (standard dialogs, text-field menus) come from the
        // system's catalogue when the installation carries none of its own.
        if (!loaded && QFileInfo(path).fileName().startsWith(QLatin1String("qt_")))
            loaded = translator->load(QLocale(code), QStringLiteral("qt"), QStringLiteral("_"),
                                      QLibraryInfo::location(QLibraryInfo::TranslationsPath));
        if (!loaded)
            qCDebug(orvaneCategory) << "No translation at" << path;
        installTranslator(translator);
    }
}

void OrvaneApplication::startApplicationServices()
{
    // Before the singletons: the first user of the fingerprint cache may
    // already find the disk full.
    OvLowDiskWarning::install();
    // The station network waits for the adapter's first list.
    if (!OvSDNetwork::isInstalled())
        OvSDNetwork::createService();
    earlySingletonHooks().run();
    if (OvNetworkAdatper *adapter = Instance<OvNetworkAdatper>::instance())
        adapter->start(QThread::InheritPriority);
}

QString OrvaneApplication::mainServerName(const QString &productName)
{
    return productName + QStringLiteral("5127") + QStringLiteral("webengine");
}

QString OrvaneApplication::displayServerName()
{
    return QStringLiteral("Orvane_Display") + QStringLiteral("5127") + QStringLiteral("webengine");
}

QLocalServer *OrvaneApplication::listenOn(const QString &name, const char *failureText)
{
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server, &QLocalServer::newConnection, this, &OrvaneApplication::newLocalSocketConnection);
    if (!server->listen(name)) {
        // A crashed instance leaves its name behind: remove it and try once more.
        QLocalServer::removeServer(name);
        if (!server->listen(name))
            qCWarning(orvaneCategory, failureText, qPrintable(name));
    }
    return server;
}

// The instance that holds the lock in the settings folder is the first one,
// wherever its socket lives: a start that cannot reach it there ends too.
bool OrvaneApplication::takeInstanceLock(const QString &mainPath)
{
    instanceLock = std::make_unique<OvInstanceLock>(OvConfiger::instance()->getConfigPath(), mainServerName(product));
    QString reason;
    switch (instanceLock->acquire(mainPath, &reason)) {
    case OvInstanceLock::Acquired:
        if (!reason.isEmpty())
            qCWarning(orvaneCategory).noquote() << "The instance's socket could not be noted:" << reason;
        return true;
    case OvInstanceLock::Unavailable:
        qCWarning(orvaneCategory).noquote() << "No instance lock (" << reason << "): only the socket guards this instance";
        return true;
    case OvInstanceLock::HeldByAnother:
        break;
    }
    const QString holder = instanceLock->holderSocket();
    instanceLock.reset();
    if (!holder.isEmpty() && holder != mainPath && OvCommandLineHandOver::handToRunningInstance(holder, arguments)) {
        qCInfo(orvaneCategory).noquote() << product << "already runs for this user at" << holder
                                         << "; it was handed this command line";
        return false;
    }
    qCWarning(orvaneCategory).noquote() << product << "already runs for this user, but its socket"
                                        << (holder.isEmpty() ? QStringLiteral("is not known") : holder)
                                        << "did not answer; this start ends";
    OvTipDlg::information(nullptr, QString(), tr("程序实例正在运行!"), OvFrameDialog::Ok, OvFrameDialog::NoButton);
    return false;
}

bool OrvaneApplication::setupSingleInstance()
{
    const QString mainPath = OvCommandLineHandOver::serverPath(mainServerName(product));
    const QString displayPath = OvCommandLineHandOver::serverPath(displayServerName());
    if (!mainPath.isEmpty()
        && ((displayVariant && OvCommandLineHandOver::handToRunningInstance(displayPath, arguments))
            || OvCommandLineHandOver::handToRunningInstance(mainPath, arguments))) {
        qCInfo(orvaneCategory).noquote() << product << "already runs for this user; it was handed this command line";
        return false;
    }
    if (!takeInstanceLock(mainPath))
        return false;
    if (mainPath.isEmpty()) {
        // Without a folder of the user's own no socket can be trusted: the
        // lock alone keeps other starts away, and they are told so.
        qCWarning(orvaneCategory) << "No private runtime folder: other starts are not handed to this instance";
        mainServer = new QLocalServer(this);
        return true;
    }
    if (displayVariant)
        displayServer = listenOn(displayPath, "Could not create display socket %s.");
    mainServer = listenOn(mainPath, "Could not create local socket %s.");
    return true;
}

void OrvaneApplication::closeServers()
{
    if (mainServer)
        mainServer->close();
    if (displayServer)
        displayServer->close();
}

void OrvaneApplication::newLocalSocketConnection()
{
    auto *server = qobject_cast<QLocalServer *>(sender());
    if (!server)
        return;
    while (QLocalSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!OvCommandLineHandOver::peerIsSameUser(socket->socketDescriptor())) {
            qCWarning(orvaneCategory) << "Local connection from another user refused";
            socket->abort();
            continue;
        }
        readHandOver(socket);
    }
}

void OrvaneApplication::readHandOver(QLocalSocket *socket)
{
    auto takeData = [socket] {
        QByteArray buffer = socket->property(handOverBufferProperty).toByteArray();
        buffer += socket->readAll();
        if (buffer.size() > OvCommandLineHandOver::maxMessageBytes) {
            qCWarning(orvaneCategory) << "Command-line hand-over too large; dropped";
            socket->abort();
            return;
        }
        socket->setProperty(handOverBufferProperty, buffer);
    };
    connect(socket, &QLocalSocket::readyRead, socket, takeData);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, takeData] {
        takeData();
        QStringList handed;
        if (OvCommandLineHandOver::decode(socket->property(handOverBufferProperty).toByteArray(), &handed))
            actOnHandOver(handed);
        else
            qCWarning(orvaneCategory) << "Unreadable command-line hand-over dropped";
    });
    QTimer::singleShot(handOverReadTimeoutMs, socket, [socket] { socket->abort(); });
    if (socket->bytesAvailable() > 0)
        takeData();
}

void OrvaneApplication::actOnHandOver(const QStringList &handed)
{
    emit commandLineReceived(handed);
    QMainWindow *window = OvMainWindowAccess::current();
    if (!window || !window->isVisible()) {
        OvTipDlg::information(nullptr, QString(), tr("程序实例正在运行!"), OvFrameDialog::Ok,
                              OvFrameDialog::NoButton);
        return;
    }
    window->raise();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->activateWindow();
    qCInfo(orvaneCategory).noquote() << "Command line handed over:" << OvCommandLineHandOver::joined(handed);
    // Only the project argument counts; a hand-over without one only raises
    // the window.
    if (handed.size() >= 2)
        openCheckedProjectFromArguments(handed, window);
}

bool OrvaneApplication::notify(QObject *receiver, QEvent *event)
{
    const int type = int(event->type());
    if (OvInputGate::isStationMessage(type) || OvInputGate::isUserInput(type)) {
        OvInputGate::State state;
        state.networkHasCore = !OvInputGate::isStationMessage(type) || OvCMD::OvStationNetwork::current()->hasCore();
        if (OvInputGate::isUserInput(type)) {
            state.projectManagerReleased = isSingletonDeleted(QStringLiteral("OvProjectManager"));
            state.projectInTransition = !state.projectManagerReleased && OvProjectStateProbe::isInTransition();
        }
        if (OvInputGate::swallows(type, state))
            return true;
    }
    return QApplication::notify(receiver, event);
}
