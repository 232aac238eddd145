#include "OvHostSession.h"

#include "OvHostProgramRegistry.h"
#include "programs/OvProgramManager.h"

#include "DisplayPage.h"
#include "OvHostContext.h"
#include "OvHostEffectTable.h"
#include "OvHostMonitorRegistry.h"
#include "OvHostProvider.h"
#include "OvHostStageRegistry.h"

#include "effects/OvEffectTableExports.h"
#include "shell/IOrvaneDllProvider.h"
#include "shell/OrvaneDllExports.h"
#include "stage/OvStageExports.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QMainWindow>
#include <QSplashScreen>
#include <QThread>
#include <QTimer>

#include <cstdio>

OvHostSession::OvHostSession(const OvHostOptions &givenOptions)
    : options(givenOptions)
{
}

QString OvHostSession::programFolder()
{
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
}

void OvHostSession::mark(const char *text) const
{
    if (!options.printMarkers)
        return;
    std::printf("HOST %s\n", text);
    std::fflush(stdout);
}

static void initHostResources()
{
    // The host's pictures live in a static library: register them explicitly.
    Q_INIT_RESOURCE(host_resources);
}

void OvHostSession::runProjectCommands(QLibrary &library) const
{
    // The later command families wait for this mark: a project command that
    // turns the event loop while it waits (a project made, the library
    // settling) must not have theirs run inside it.
    if (options.projectCommands.isEmpty()) {
        qApp->setProperty("ovHostProjectCommandsDone", true);
        return;
    }
    auto command = reinterpret_cast<HostCommandFn>(library.resolve("OvProjectHostCommand"));
    const QStringList commands = options.projectCommands;
    QTimer::singleShot(0, [command, commands] {
        runHostCommands(command, commands, "PROJECT");
        qApp->setProperty("ovHostProjectCommandsDone", true);
    });
}

void OvHostSession::runHostCommands(HostCommandFn command, const QStringList &lines, const char *prefix)
{
    for (const QString &line : lines) {
        const QByteArray name = line.section(QLatin1Char('='), 0, 0).toUtf8();
        const QByteArray argument = line.section(QLatin1Char('='), 1).toUtf8();
        char answer[2048] = "";
        const int result = command ? command(name.constData(), argument.constData(), answer, sizeof answer) : -1;
        std::printf("%s %s %s\n", prefix, name.constData(), result == 0 ? answer : "unknown");
        std::fflush(stdout);
    }
}

void OvHostSession::fillEffectTables(QLibrary &library) const
{
    auto table = reinterpret_cast<OvEffectStringListFn>(library.resolve("OvEffectStringList"));
    auto timeLine = reinterpret_cast<OvEffectTimeLineMapFn>(library.resolve("OvEffectTimeLineMap"));
    if (!table || !timeLine) {
        std::fprintf(stderr, "libOrvaneDll.so has no effect tables: no effect can be offered\n");
        return;
    }
    OvHostEffectTable::fill(*table(), *timeLine());
}

void OvHostSession::installStageRegistry(QLibrary &library, OvSetStageRegistryFn install) const
{
    auto makeStage = reinterpret_cast<OvCreateStageFn>(library.resolve("OvCreateStage"));
    if (!install || !makeStage) {
        std::fprintf(stderr, "libOrvaneDll.so has no stages\n");
        return;
    }
    // Installing prepares the fixed stages: they exist before any project
    // opens.
    install(new OvHostStageRegistry(
        [makeStage](const QString &id, const QString &name) { return makeStage(&id, &name); }));
    mark("STAGES prepared");
}

int OvHostSession::run(int &argc, char **argv)
{
    initHostResources();
    QLibrary library(programFolder() + QStringLiteral("/libOrvaneDll.so"));
    if (!library.load()) {
        std::fprintf(stderr, "Cannot load libOrvaneDll.so: %s\n", qPrintable(library.errorString()));
        return 2;
    }
    auto getProvider = reinterpret_cast<GetDllProviderFn>(library.resolve("GetDllProvider"));
    auto createApp = reinterpret_cast<CreateOrvAppFn>(library.resolve("CreateOrvApp"));
    auto createSplash = reinterpret_cast<CreateSplashFn>(library.resolve("CreateSplash"));
    auto releaseSplash = reinterpret_cast<ReleaseSplashFn>(library.resolve("ReleaseSplash"));
    auto createWindow = reinterpret_cast<CreateOrvaneFn>(library.resolve("CreateOrvane"));
    auto release = reinterpret_cast<ReleaseOrvaneFn>(library.resolve("ReleaseOrvane"));
    if (!getProvider || !createApp || !createSplash || !releaseSplash || !createWindow || !release) {
        std::fprintf(stderr, "libOrvaneDll.so lacks a start-up export\n");
        return 2;
    }
    mark("LIBRARY loaded");
    fillEffectTables(library);

    static OvHostContext context(options.productName, options.exeName);
    static OvHostWorkPageBuilder workPages(options.exeName == QLatin1String("Display"));
    IOrvaneDllProvider *provider = getProvider();
    provider->setHostContext(&context);

    QApplication *app = createApp(options.token, argc, argv);
    if (!app) {
        // Another instance runs (it has the command line), or the library is
        // of another build.
        mark("APP null");
        return 0;
    }
    mark("APP created");
    // The program manager exists once the application is built; it fronts
    // the host's program registry from now on.
    if (OvProgramManager *programs = provider->programManager())
        programs->setRegistry(std::make_shared<OvHostProgramRegistry>(programs->classMaker()));
    // The output managers exist now (the application made them); they reach
    // the outputs and screens through our registry.
    if (!OvHostMonitorRegistry::installInto(library))
        std::fprintf(stderr, "libOrvaneDll.so lacks the output managers' exports\n");

    QSplashScreen *splash = createSplash();
    splash->show();
    app->processEvents();
    provider->setHostObject(&workPages);
    QMainWindow *window = createWindow(options.token);
    if (!window) {
        releaseSplash();
        mark("WINDOW null");
        release();
        delete app;
        return 1;
    }
    QMetaObject::invokeMethod(window, "initialize", Qt::DirectConnection);
    splash->finish(window);
    releaseSplash();
    mark("WINDOW created");
    auto setStageRegistry = reinterpret_cast<OvSetStageRegistryFn>(library.resolve("OvSetStageRegistry"));
    installStageRegistry(library, setStageRegistry);
    app->setProperty("ovHostStagesPrepared", true);

    runProjectCommands(library);
    if (options.quitAfterMs >= 0)
        QTimer::singleShot(options.quitAfterMs, window, [window] { window->close(); });
    const int code = app->exec();
    mark("LOOP ended");
    if (options.stallAfterLoopMs > 0)
        QThread::msleep(static_cast<unsigned long>(options.stallAfterLoopMs));
    // The stages go while the player and the rectangles they use still live.
    if (setStageRegistry)
        setStageRegistry(nullptr);
    release();
    mark("RELEASED");
    delete app;
    mark("APP deleted");
    return code;
}
