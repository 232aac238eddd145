#include "shell/OrvaneApplication.h"

#include "shell/IOrvaneHostContext.h"
#include "shell/OrvaneDllProvider.h"
#include "shell/OrvaneWindow.h"
#include "shell/OvCommandLineHandOver.h"
#include "shell/OvExitWatchdog.h"
#include "shell/OvInputGate.h"
#include "shell/OvLanguageManager.h"
#include "shell/OvLogCategories.h"
#include "shell/OvLowDiskWarning.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellMessageIds.h"
#include "shell/OvShellStyleSheets.h"
#include "shell/OvStartupHooks.h"

#include "command/OvStationNetwork.h"
#include "dialogs/OvTipDlg.h"
#include "invoker/InvokerHelper.h"
#include "invoker/OvThreadHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "netadapter/OvNetworkAdatper.h"
#include "ovconfig/OvConfiger.h"
#include "singleton/OvSingletonRegistry.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLocale>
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

OrvaneApplication::OrvaneApplication(int &argc, char **argv)
    : QApplication(argc, argv)
{
    currentApplication = this;
    product = hostProductName();
    const QString exeName = hostExeName();
    displayVariant = exeName == QLatin1String("Display");
    // Each variant keeps its own settings, so the two never overwrite each
    // other's "ExeName".
    OvConfiger::setDefaultRegRoot(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\") + product
                                  + (displayVariant ? QStringLiteral("_Display") : QString()));
    OvConfiger::instance()->setConfigValue(QStringLiteral("ExeName"), exeName);

    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    recordCommandLine();
    if (!setupSingleInstance())
        return;

    OvShellResources::ensureLoaded();
    setStyleSheet(loadApplicationStyleSheet());
    installTranslations();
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

OrvaneApplication *OrvaneApplication::current()
{
    return currentApplication;
}

void OrvaneApplication::recordCommandLine()
{
    QSettings record(QSettings::IniFormat, QSettings::UserScope, product,
                     displayVariant ? QStringLiteral("Display") : QStringLiteral("Orvane"));
    record.setValue(QStringLiteral("OvCommandLine"), OvCommandLineHandOver::joined(arguments));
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

bool OrvaneApplication::setupSingleInstance()
{
    const QString mainName = mainServerName(product);
    const QString displayName = displayServerName();
    if (displayVariant && OvCommandLineHandOver::handToRunningInstance(displayName, arguments))
        return false;
    if (OvCommandLineHandOver::handToRunningInstance(mainName, arguments))
        return false;
    if (displayVariant)
        displayServer = listenOn(displayName, "Could not create display socket %s.");
    mainServer = listenOn(mainName, "Could not create local socket %s.");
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
    OrvaneWindow *window = OrvaneWindow::current();
    if (!window || !window->isVisible()) {
        OvTipDlg::information(nullptr, QString(), tr("程序实例正在运行!"), OvFrameDialog::Ok,
                              OvFrameDialog::NoButton);
        return;
    }
    window->raise();
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->activateWindow();
    const QString project = OvCommandLineHandOver::projectPathFrom(handed);
    qCInfo(orvaneCategory).noquote() << "Command line handed over:" << OvCommandLineHandOver::joined(handed);
    if (project.isEmpty())
        return;
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendText(OvShellMsg::OpenProjectFile, static_cast<void *>(nullptr), project.toLocal8Bit(), true);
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
