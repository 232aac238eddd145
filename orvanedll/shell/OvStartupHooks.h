#pragma once
// The four start-up hook lists. Subsystems that take part in start-up register
// a closure from a static initialiser of their own source file; the
// application object and the main window run the lists at fixed points:
//
//   earlySingletonHooks    while the application object is built, right after
//                          the station network object
//   applicationReadyHooks  last step of the application object's constructor
//   windowInitHooks        main window initialisation, after the work page
//   applicationExitHooks   first step of the application object's destructor
//
// A closure is registered with an order number and the lists run in that
// order (equal numbers in registration order), so the start-up order does not
// depend on the order in which the linker placed the sources. Each list runs
// once per process, on the main thread; a closure that throws stops the rest
// of its list and the exception reaches the runner's caller.
#include <QColor>
#include <QVector>

#include <functional>

class OvHookList
{
public:
    using Hook = std::function<void()>;

    // Appends the closure; always true, so a static initialiser can keep the
    // result (static const bool registered = list.add(...)).
    bool add(int order, Hook hook);
    // Runs every closure once, by order; later calls run nothing.
    void run();
    int size() const;
    bool hasRun() const;

private:
    struct Entry
    {
        int order;
        int sequence;
        Hook hook;
    };
    QVector<Entry> entries;
    bool ran = false;
};

OvHookList &earlySingletonHooks();
OvHookList &applicationReadyHooks();
OvHookList &windowInitHooks();
OvHookList &applicationExitHooks();

// The order of the early singletons: each subsystem registers its creator
// with its number, so the singletons are made (and released in reverse) in
// this order.
namespace OvEarlySingleton {
enum Order {
    NetworkStatusManager = 1,
    PasswordManager = 2,
    ShortCutManager = 3,
    DeforMergeManager = 4,
    W2Manager = 5,
    VideoPlayerLoader = 6,
    LogMsgManage = 7,
    MediaManager = 8,
    ThumbnailGetter = 9,
    MonitorManager = 10,
    SwitchDetector = 11,
    ProgramManager = 12,
    ProjectManager = 13,
    ProjectRecorder = 14,
    ScheduledManager = 15,
    UpdateManager = 16,
    UserCaller = 17,
    // The station network's seams in the areas that wait for it.
    StationSeams = 18,
    // Last: the daemon link starts once every early singleton exists.
    DaemonLink = 19,
};
}

// The order of the other lists' entries.
namespace OvApplicationReady {
enum Order {
    TextTransitions = 1, OfficeServer = 2, MidiMapping = 3, OscMapping = 4, TimedTasks = 5, WebPageLoads = 6,
    WeatherService = 7, EffectPanels = 8, RemoteControl = 9, LotteryShortcut = 10, AudioMixer = 11,
    CentralControlPage = 12, AudioPlay = 13
};
}
namespace OvWindowInit {
enum Order { SpaceShortcut = 1, DmxMapping = 2, LotteryShortcut = 3, OfficeTurning = 4 };
}
namespace OvApplicationExit {
enum Order { OfficeServer = 1, WebPageLoads = 2, RemoteControl = 3, AudioMixer = 4, AudioPlay = 5 };
}

// The seven highlight colours the template previews paint screen regions in
// ("#00ffd3", "#2981ef", "#f835fe", "#efe35f", "#00deff", "#ff488d", "#ffb85c").
const QVector<QColor> &highlightColors();
