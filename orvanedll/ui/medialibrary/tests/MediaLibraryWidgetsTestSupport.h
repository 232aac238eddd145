#pragma once
// What the media library widget suites share: settings in a temporary
// folder, a real media library manager with a media library and a
// pre-plans library, small files on disk, and the smallest concrete view
// and display widget (the real list rows and tiles derive from the same
// bases): the view keeps the selection it is given.
#include "ui/medialibrary/OvMediaContainerBase.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"

#include "OvHostEffectTable.h"

#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvCaptureDevices.h"
#include "programs/OvProgramItem.h"
#include "programs/OvSwitchDetector.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"

#include "commands/OvUserCallerImpl.h"
#include "shell/OvShellExtensions.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "dialogs/OvDialogContentBase.h"
#include "invoker/InvokerHelper.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvTestPaths.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace MediaLibraryWidgetsTest {

// A command that only counts its runs.
class CountedCommand : public OvCMD::OvCommandBase
{
public:
    CountedCommand(int typeId, int *runs) : m_typeId(typeId), m_runs(runs) {}
    void redo() override { ++*m_runs; }
    void undo() override {}
    int type() const override { return m_typeId; }
    std::any getResult() const override { return m_typeId; }

private:
    int m_typeId;
    int *m_runs;
};

// Puts a recording builder in place of a command id for one test, so the
// test sees exactly which command a menu entry builds and with what, and
// that it runs.
class RecordedCommand
{
public:
    explicit RecordedCommand(int typeId) : m_typeId(typeId)
    {
        auto &map = OvCMD::commandBuilderMap();
        if (auto found = map.find(typeId); found != map.end())
            m_previous = found->second;
        OvCMD::unregisterCommandBuilder(typeId);
        OvCMD::registerCommandBuilder(typeId, [this](const OvDataPack &pack) -> OvCMD::CommandPtr {
            packs.append(pack.clone());
            return std::make_shared<CountedCommand>(m_typeId, &runs);
        });
    }
    ~RecordedCommand()
    {
        OvCMD::unregisterCommandBuilder(m_typeId);
        if (m_previous)
            OvCMD::registerCommandBuilder(m_typeId, m_previous);
    }
    QList<OvDataPack> packs;
    int runs = 0;

private:
    int m_typeId;
    OvCMD::CommandBuilder m_previous;
};

class TestView : public OvMediaContainerBase
{
public:
    using OvMediaContainerBase::OvMediaContainerBase;
    void show(OvMediaGroup *group) { setShownGroup(group, {}); }
    void select(const QList<OvMediaDisplayWidget *> &widgets) { selection() = widgets; }
};

class TestRow : public OvMediaDisplayWidget
{
public:
    using OvMediaDisplayWidget::OvMediaDisplayWidget;
    void refreshState() override { ++states; }
    void refreshName() override { ++names; }
    void refreshGroupName() override { ++groupNames; }
    void onItemThumbChanged() override { ++thumbs; }
    void onMediaStateChanged() override { ++mediaStates; }
    void beginRename() override { ++renames; }
    int states = 0, names = 0, groupNames = 0, thumbs = 0, mediaStates = 0, renames = 0;
};

struct LibraryTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvConfiger::instance()->setConfigValue(QStringLiteral("RT_AutoTesting"), true);
        media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        prePlans = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
    }
    void TearDown() override
    {
        OvConfiger::instance()->removeConfigValue(QStringLiteral("RT_AutoTesting"));
        // A switch begun here and never ended would keep the station busy
        // (for the detector's guard time) in the tests that follow.
        const OvSwitchDetector *switches = OvSwitchDetector::existing();
        EXPECT_EQ(switches ? switches->switchType() : int(OvSwitchDetector::None), int(OvSwitchDetector::None));
    }
    // Ends a pre-plan switch the test began with the begin message, as the
    // opening command does once the pre-plan is out.
    static void endPrePlanSwitch()
    {
        OvMsgEngine::instance()->sendMessage(OvSwitchDetector::MsgPreplanEnd, static_cast<OvPrePlanMediaItem *>(nullptr),
                                             false);
    }
    QString file(const QString &name, int bytes = 16)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        out.open(QIODevice::WriteOnly);
        out.write(QByteArray(bytes, 'x'));
        return path;
    }
    // Waits until the library's own initialisation jobs are done, so a state
    // a test gives an item afterwards is not overtaken by a finishing job.
    void settle()
    {
        for (int turn = 0; turn < 2000 && manager.initialisationsPending(); ++turn) {
            QCoreApplication::processEvents();
            QThread::msleep(5);
        }
        runPosted();
    }
    // A video item of a small file, ready.
    OvMediaItemBase *video(const QString &name, OvMediaGroup *into = nullptr)
    {
        OvMediaItemBase *item = manager.addMediaFile(into ? into : media, name, MT_Video,
                                                     file(name + QStringLiteral(".mp4")), 16);
        settle();
        item->setInitState(IS_Ready);
        return item;
    }
    // A pre-plan with one program of one file.
    OvPrePlanMediaItem *prePlan(const QString &name, OvMediaGroup *into = nullptr)
    {
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", name);
        element.setValue("guid", createGuid());
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), name, {createGuid()}));
        return dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(into ? into : prePlans, element));
    }
    // Lets the posted closures (removals, group updates) run.
    static void runPosted()
    {
        for (int turn = 0; turn < 20; ++turn)
            QCoreApplication::processEvents();
    }

    QTemporaryDir dir;
    OvMediaLibraryManager manager;
    OvMediaGroup *media = nullptr;
    OvMediaGroup *prePlans = nullptr;
};

// Every command the facade posts, in order.
struct PostLog
{
    PostLog()
    {
        OvUserCallerImpl::instance()->setPostObserver([this](const OvCMD::CommandPtr &command) { posted.append(command); });
    }
    ~PostLog() { OvUserCallerImpl::instance()->setPostObserver({}); }
    QList<int> types() const
    {
        QList<int> ids;
        for (const OvCMD::CommandPtr &command : posted)
            ids.append(command->type());
        return ids;
    }
    template <class T>
    T *first() const
    {
        for (const OvCMD::CommandPtr &command : posted)
            if (auto *found = dynamic_cast<T *>(command.get()))
                return found;
        return nullptr;
    }
    QList<OvCMD::CommandPtr> posted;
};

// A body page of the media creation dialogs that hands back a fixed
// result, registered under its class name for one test.
template <class Result>
class FixedBody : public OvDialogContentBase
{
public:
    explicit FixedBody(const Result &result, QWidget *parent) : OvDialogContentBase(parent), m_result(result) {}
    void getParam(void *result) override { *static_cast<Result *>(result) = m_result; }

private:
    Result m_result;
};

template <class Result>
struct RegisteredBody
{
    RegisteredBody(const QString &name, const Result &result)
        : className(name), previous(OvShellExtensions::shared().contentFactory(name))
    {
        OvShellExtensions::shared().registerContent(
            name, [result](QWidget *parent) { return new FixedBody<Result>(result, parent); });
    }
    // The body the build registered (if any) comes back.
    ~RegisteredBody()
    {
        if (previous)
            OvShellExtensions::shared().registerContent(className, previous);
        else
            OvShellExtensions::shared().unregisterContent(className);
    }
    QString className;
    OvShellExtensions::ContentFactory previous;
};

// The machine's capture devices for one test.
struct ListedDevices : OvCaptureDevices
{
    explicit ListedDevices(QList<OvCaptureDevice> devices) : devices(std::move(devices)) { install(this); }
    ~ListedDevices() override { install(nullptr); }
    QList<OvCaptureDevice> videoDevices() const override { return devices; }
    QList<OvCaptureDevice> devices;
};

// Counts the turns of the event loop while the busy pointer of a station
// wait is up. A wait that held the thread would show none however long it
// lasted; one that turns events shows many, even when a loaded machine
// leaves the process without a core for a few hundred milliseconds, which
// is why turns are counted rather than the longest gap bounded.
struct BusyWaitTurns
{
    BusyWaitTurns()
    {
        QObject::connect(&tick, &QTimer::timeout, [this] {
            const QCursor *pointer = QApplication::overrideCursor();
            if (pointer && pointer->shape() == Qt::BusyCursor)
                ++turns;
        });
        tick.start(10);
    }
    QTimer tick;
    int turns = 0;
};

// The title of a framed dialog or message box as its header shows it.
// The host's effect rows, their names shown in English as the host's
// catalogue translates them, for as long as it lives.
struct EnglishEffectNames
{
    EnglishEffectNames()
    {
        g_EffectStringList() = OvHostEffectTable::rows();
        loaded = host.load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/orvane.qm"));
        if (loaded)
            QCoreApplication::installTranslator(&host);
    }
    ~EnglishEffectNames()
    {
        if (loaded)
            QCoreApplication::removeTranslator(&host);
        g_EffectStringList().clear();
    }
    QTranslator host;
    bool loaded = false;
};

inline QString dialogTitle(QWidget *dialog)
{
    QWidget *header = dialog->findChild<QWidget *>(QStringLiteral("header"));
    auto *label = header ? header->findChild<QLabel *>(QStringLiteral("label")) : nullptr;
    return label ? label->text() : QString();
}

} // namespace MediaLibraryWidgetsTest
