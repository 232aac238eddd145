// The main window's menu commands, shortcuts, project dialogs and tool
// windows, driven through real framed dialogs answered by the auto-answer
// hook.
#include "shell/window/OrvaneWindow.h"
#include "OvRecordingUserOperations.h"
#include "shell/window/OvCaptionWidget.h"
#include "shell/window/OvProjectNameDialog.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvWindowServices.h"
#include "shell/OvShortCutManager.h"
#include "shell/window/OvStandbyMask.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvStationRelations.h"
#include "shell/OvTemplateCatalog.h"
#include "shell/OvUnavailableNotice.h"
#include "shell/OvUserOperations.h"

#include "dialogs/OvDialogContentBase.h"
#include "menus/OvMenuCommandTable.h"
#include "dialogs/OvTipDlg.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {
struct RecordingRelations : OvStationRelations
{
    bool core = true;
    int autoMask = 0;
    QList<std::pair<int, QStringList>> peerChanges;
    RecordingRelations() { install(this); }
    ~RecordingRelations() override { install(nullptr); }
    bool hasCore() const override { return core; }
    bool isAutoBuild(int mask) const override { return (autoMask & mask) == mask; }
    void autoBuildRelations(int mask, bool on) override { autoMask = on ? autoMask | mask : autoMask & ~mask; }
    QStringList knownStations() const override { return {QStringLiteral("east"), QStringLiteral("west")}; }
    void setPeers(int mask, const QStringList &names) override { peerChanges.append({mask, names}); }
};

OvConfiger *settings()
{
    return OvConfiger::instance();
}

bool waitFor(const std::function<bool()> &condition)
{
    return QTest::qWaitFor(condition, 10000);
}

OvFrameDialog *frameOf(QWidget *dialog)
{
    if (auto *frame = qobject_cast<OvFrameDialog *>(dialog))
        return frame;
    return dialog->findChild<OvFrameDialog *>();
}

// Clicks a standard button of the framed dialog in `dialog`.
void clickStandard(QWidget *dialog, OvFrameDialog::StandardButton which)
{
    OvFrameDialog *frame = frameOf(dialog);
    ASSERT_NE(frame, nullptr);
    QAbstractButton *button = frame->button(which);
    ASSERT_NE(button, nullptr) << which;
    button->click();
}

OvDialogAutoAnswer::Answer answerWith(OvFrameDialog::StandardButton which)
{
    return [which](QWidget *dialog) { clickStandard(dialog, which); };
}

// Records a tip's text before answering it.
OvDialogAutoAnswer::Answer tipAnswer(QStringList *texts, OvFrameDialog::StandardButton which)
{
    return [texts, which](QWidget *dialog) {
        auto *tip = dialog->findChild<OvTipDlg *>();
        texts->append(tip ? tip->text() : QString());
        clickStandard(dialog, which);
    };
}

// The facade of a process whose user-operation subsystem records calls.
struct RecordingFacade : OvUserOperations
{
    QList<QVariantMap> applied;
    QStringList created, opened, calls;
    QList<bool> mutes;
    RecordingFacade() { install(this); }
    ~RecordingFacade() override { install(nullptr); }
    void applySysSetting(const QVariantMap &map) override { applied.append(map); }
    void createProject(const QString &mainFile, const QString &templateName) override
    {
        created.append(mainFile + QLatin1Char('|') + templateName);
    }
    void openProject(const QString &file) override { opened.append(file); }
    void setGlobalMute(bool mute) override
    {
        mutes.append(mute);
        log("setGlobalMute", mute);
    }
    void closeProject(bool askToSave, bool deferred) override { log("closeProject", askToSave, deferred); }
    void saveProject(std::function<void(bool)> done) override
    {
        log("saveProject");
        if (done)
            done(true);
    }
    void saveProjectAs(const QString &path) override { calls.append(QStringLiteral("saveProjectAs ") + path); }
    void toggleLock(bool lock) override { log("toggleLock", lock); }
    void setBlackOutput(bool black) override { log("setBlackOutput", black); }
    void syncProjectToPeers() override { log("syncProjectToPeers"); }

private:
    template <class... Flags>
    void log(const char *operation, Flags... flags)
    {
        QString call = QString::fromLatin1(operation);
        for (bool flag : std::initializer_list<bool>{flags...})
            call += flag ? QStringLiteral(" 1") : QStringLiteral(" 0");
        calls.append(call);
    }
};

// A settings content of a station role: its result names the dialog.
class RoleContent : public OvDialogContentBase
{
public:
    explicit RoleContent(int mark) : mark(mark) {}
    void getParam(void *result) override
    {
        *static_cast<QVariantMap *>(result) = {{QStringLiteral("RoleDialogMark"), mark}};
    }
    int mark;
};

struct ContentRegistration
{
    QString name;
    ContentRegistration(const QString &className, const OvShellExtensions::ContentFactory &factory)
        : name(className)
    {
        OvShellExtensions::shared().registerContent(className, factory);
    }
    ~ContentRegistration() { OvShellExtensions::shared().unregisterContent(name); }
};

// The template manager of the project subsystem, over the start page's
// records: saving adds a user template.
struct RecordingCatalog : OvTemplateCatalog
{
    OvStartPageSource source;
    QStringList saved;
    RecordingCatalog(int userTemplates)
    {
        QList<OvTemplateRecord> records{{QStringLiteral("空白工程"), QString(), QDateTime(), true, {}},
                                        {QStringLiteral("三分屏"), QString(), QDateTime(), true, {}}};
        for (int i = 1; i <= userTemplates; ++i)
            records.append({QStringLiteral("模板%1").arg(i), QString(), QDateTime(), false, {}});
        source.setTemplates(records);
        OvStartPageSource::install(&source);
        install(this);
    }
    ~RecordingCatalog() override
    {
        install(nullptr);
        OvStartPageSource::install(nullptr);
    }
    bool saveTemplate(const QString &name, QString *error) override
    {
        if (!refusal.isEmpty()) {
            *error = refusal;
            return false;
        }
        saved.append(name);
        return true;
    }
    QString refusal;  // the reason a save fails with, when set
};

// Answers the template-name box with `name`; a refused name cancels it.
OvDialogAutoAnswer::Answer nameBoxAnswer(const QString &name)
{
    return [name](QWidget *dialog) {
        QPointer<QWidget> box(dialog);
        dialog->findChild<QLineEdit *>()->setText(name);
        clickStandard(dialog, OvFrameDialog::Ok);
        if (box && box->isVisible())
            clickStandard(box, OvFrameDialog::Cancel);
    };
}

// Answers the new-project content with a folder and a name.
OvDialogAutoAnswer::Answer projectNameAnswer(const QString &folder, const QString &name)
{
    return [folder, name](QWidget *dialog) {
        auto *content = dialog->findChild<OvProjectNameDialog *>();
        ASSERT_NE(content, nullptr);
        content->folderEdit()->setText(folder);
        content->nameEdit()->setText(name);
        clickStandard(dialog, OvFrameDialog::Ok);
    };
}

// Takes the URLs the program hands to the desktop.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

class WindowCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Only the first call counts; it comes before the store is made.
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
};
}

TEST_F(WindowCommandsTest, UnknownIdsAnswerTrueAndDoNothing)
{
    OrvaneWindow window;
    QSignalSpy unhandled(&window, &OrvaneWindow::menuCommandUnhandled);
    OvBusRecorder bus{1102, 1106};
    const int windowsBefore = QApplication::topLevelWidgets().size();
    for (int id : {1111, 0, -1, 258, 270, 283, 2082, 99999})
        EXPECT_TRUE(window.execMenuCommand(id)) << id;
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(unhandled.count(), 0);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

TEST_F(WindowCommandsTest, RoleSwitchesWriteTheRoleAtOnceAndOpenTheirDialogLater)
{
    struct Row
    {
        int id;
        int roleBefore;
        int roleAfter;
        const char *content;
        bool appliesMap;
    };
    const Row rows[] = {
        {2334, 2, 2, "OvHostSetDlg", true},      // already master: the dialog all the same
        {2334, 8, 2, "OvHostSetDlg", true},
        {2337, 2, 8, "OvSlaveSetDlg", true},
        {2335, 2, 1, "OvControlSetDlg", false},  // the control-end content applies its own values
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.id);
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), row.roleBefore);
        settings()->setConfigValue(QStringLiteral("RoleDialogMark"), 0);
        ContentRegistration content(QString::fromLatin1(row.content),
                                    [id = row.id](QWidget *) { return new RoleContent(id); });
        OrvaneWindow window;
        OvBusRecorder bus{1102};
        OvDialogAutoAnswer answers;
        answers.run(answerWith(OvFrameDialog::Ok));

        EXPECT_TRUE(window.execMenuCommand(row.id));
        EXPECT_EQ(settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), row.roleAfter);
        EXPECT_EQ(answers.answered(), 0);  // the dialog waits for its timer
        ASSERT_TRUE(waitFor([&] { return answers.answered() == 1; }));
        QCoreApplication::sendPostedEvents();

        QList<QStringList> expected;
        if (row.roleBefore != row.roleAfter)
            expected.append(QStringList{QStringLiteral("OrvaneDeviceRole")});
        if (row.appliesMap)
            expected.append(QStringList{QStringLiteral("RoleDialogMark")});
        EXPECT_EQ(bus.keys, expected);
        EXPECT_EQ(settings()->getConfigInt(QStringLiteral("RoleDialogMark")), row.appliesMap ? row.id : 0);
        EXPECT_EQ(answers.timedOut(), 0);
    }
}

TEST_F(WindowCommandsTest, BackupRoleOnAMasterPutsTheStandbyMaskOverTheWindow)
{
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    OrvaneWindow window;
    window.show();
    EXPECT_TRUE(window.execMenuCommand(2336));
    EXPECT_EQ(settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 4);
    ASSERT_TRUE(waitFor([&] { return window.standbyMaskFrame() && window.standbyMaskFrame()->isVisible(); }));
    window.hide();
    settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
}

TEST_F(WindowCommandsTest, LiveLinkOnIsWrittenAtOnceAndOffOnlyThroughTheFacade)
{
    OrvaneWindow window;
    RecordingFacade facade;
    RecordingRelations network;  // live link is the station network's switch
    const QString key = QStringLiteral("SyncCommandEnable");

    settings()->setConfigValue(key, false);
    window.execMenuCommand(1029);
    EXPECT_TRUE(settings()->getConfigBool(key));
    ASSERT_EQ(facade.applied.size(), 1);
    EXPECT_EQ(facade.applied.at(0), (QVariantMap{{key, true}}));

    window.execMenuCommand(1029);
    // Turning off is left to the facade, which this one only records.
    EXPECT_TRUE(settings()->getConfigBool(key));
    ASSERT_EQ(facade.applied.size(), 2);
    EXPECT_EQ(facade.applied.at(1), (QVariantMap{{key, false}}));
}

TEST_F(WindowCommandsTest, BooleanSettingCommandsApplyTheOppositeValue)
{
    OrvaneWindow window;
    RecordingFacade facade;
    RecordingRelations network;  // the switches are the station network's
    const std::pair<int, const char *> rows[] = {
        {1030, "enableBLN"}, {2374, "FrameSynchro"}, {2375, "PreplanEnhance"}, {2376, "OvFS"}};
    for (const auto &row : rows) {
        const QString key = QString::fromLatin1(row.second);
        for (bool value : {false, true}) {
            settings()->setConfigValue(key, value);
            facade.applied.clear();
            window.execMenuCommand(row.first);
            ASSERT_EQ(facade.applied.size(), 1) << row.first;
            EXPECT_EQ(facade.applied.at(0), (QVariantMap{{key, !value}})) << row.first;
        }
    }
}

TEST_F(WindowCommandsTest, MouseHiddenCommandFlipsTheSetting)
{
    OrvaneWindow window;
    const QString key = QStringLiteral("MouseHiddenOnOutScreen");
    settings()->setConfigValue(key, false);
    window.execMenuCommand(522);
    EXPECT_TRUE(settings()->getConfigBool(key));
    ASSERT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Ctrl+Alt+M"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_FALSE(settings()->getConfigBool(key));
}

TEST_F(WindowCommandsTest, AnEleventhTemplateIsRefusedButAnOverwriteIsAllowed)
{
    OrvaneWindow window;
    RecordingCatalog catalog(10);
    QStringList tips;
    {
        OvDialogAutoAnswer answers;
        answers.run(answerWith(OvFrameDialog::Ok)).run(tipAnswer(&tips, OvFrameDialog::Ok));
        EXPECT_FALSE(window.saveAsTemplate());
        EXPECT_EQ(answers.answered(), 2);
    }
    EXPECT_EQ(tips, QStringList{QStringLiteral("已达最大模板数(限制10个)")});
    EXPECT_TRUE(catalog.saved.isEmpty());

    tips.clear();
    OvDialogAutoAnswer answers;
    answers.run(nameBoxAnswer(QStringLiteral("  模板3 "))).run(tipAnswer(&tips, OvFrameDialog::Yes));
    EXPECT_TRUE(window.saveAsTemplate());
    EXPECT_EQ(tips, QStringList{QStringLiteral("已存在同名模板，是否覆盖?")});
    EXPECT_EQ(catalog.saved, QStringList{QStringLiteral("模板3")});
}

TEST_F(WindowCommandsTest, ATemplateThatCannotBeWrittenSaysWhy)
{
    OrvaneWindow window;
    RecordingCatalog catalog(2);
    catalog.refusal = QStringLiteral("cannot write /templates/Wall.temp: No space left on device");
    QStringList tips;
    OvDialogAutoAnswer answers;
    answers.run(nameBoxAnswer(QStringLiteral("Wall"))).run(tipAnswer(&tips, OvFrameDialog::Ok));
    EXPECT_FALSE(window.saveAsTemplate());
    EXPECT_EQ(answers.answered(), 2);
    ASSERT_EQ(tips.size(), 1);
    EXPECT_TRUE(tips.first().contains(catalog.refusal)) << tips.first().toStdString();
}

TEST_F(WindowCommandsTest, TemplateNamesAreCutToThirtyTwoCharactersAndCheckedBeforeOk)
{
    OrvaneWindow window;
    RecordingCatalog catalog(2);
    const QString forty = QString(40, QLatin1Char('n'));
    {
        OvDialogAutoAnswer answers;
        answers.run(nameBoxAnswer(forty));
        EXPECT_TRUE(window.saveAsTemplate());
    }
    EXPECT_EQ(catalog.saved, QStringList{QString(32, QLatin1Char('n'))});

    struct Refused
    {
        QString name;
        OvFrameDialog::StandardButton tipButton;
        QString tip;
    };
    const Refused refused[] = {
        {QStringLiteral("   "), OvFrameDialog::Ok, QStringLiteral("模板名称不能为空")},
        {QStringLiteral("三分屏"), OvFrameDialog::Ok, QStringLiteral("与系统默认模板名称重复")},
        {QStringLiteral("模板1"), OvFrameDialog::No, QStringLiteral("已存在同名模板，是否覆盖?")},
        {QStringLiteral("../escape"), OvFrameDialog::Ok, QString()},
    };
    for (const Refused &row : refused) {
        SCOPED_TRACE(row.name.toStdString());
        QStringList tips;
        OvDialogAutoAnswer answers;
        answers.run(nameBoxAnswer(row.name)).run(tipAnswer(&tips, row.tipButton));
        EXPECT_FALSE(window.saveAsTemplate());
        ASSERT_EQ(tips.size(), 1);
        if (!row.tip.isEmpty()) {
            EXPECT_EQ(tips.at(0), row.tip);
        }
    }
    EXPECT_EQ(catalog.saved.size(), 1);
}

TEST_F(WindowCommandsTest, NewProjectCreatesAMissingFolderOneLevelDeep)
{
    QTemporaryDir dir;
    OrvaneWindow window;
    RecordingFacade facade;
    const QString folder = dir.filePath(QStringLiteral("shows"));
    QStringList tips;
    {
        OvDialogAutoAnswer answers;
        answers.run(projectNameAnswer(folder, QStringLiteral("night"))).run(tipAnswer(&tips, OvFrameDialog::Yes));
        EXPECT_TRUE(window.newProject(QStringLiteral("三分屏")));
    }
    EXPECT_EQ(tips, QStringList{QStringLiteral("保存路径不存在，是否要新建?")});
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(settings()->stringValue(QStringLiteral("ProjectPath")), folder);
    EXPECT_EQ(facade.created, QStringList{folder + QStringLiteral("/night.y4|三分屏")});

    tips.clear();
    const QString deep = dir.filePath(QStringLiteral("a/b"));
    OvDialogAutoAnswer answers;
    answers.run(projectNameAnswer(deep, QStringLiteral("x")))
        .run(tipAnswer(&tips, OvFrameDialog::Yes))
        .run(tipAnswer(&tips, OvFrameDialog::Yes));
    EXPECT_FALSE(window.newProject());
    EXPECT_EQ(tips.value(1), QStringLiteral("创建保存路径失败，请重新选择路径"));
    EXPECT_FALSE(QFileInfo::exists(deep));
    EXPECT_EQ(facade.created.size(), 1);
}

TEST_F(WindowCommandsTest, NewProjectOverAnExistingFileAsksAgainOnNo)
{
    QTemporaryDir dir;
    QFile existing(dir.filePath(QStringLiteral("show.y4")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    OrvaneWindow window;
    RecordingFacade facade;
    QStringList tips;
    OvDialogAutoAnswer answers;
    answers.run(projectNameAnswer(dir.path(), QStringLiteral("show")))
        .run(tipAnswer(&tips, OvFrameDialog::No))
        .run(answerWith(OvFrameDialog::Cancel));
    EXPECT_FALSE(window.newProject());
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_EQ(tips, QStringList{QStringLiteral("文件已存在，是否覆盖?")});
    EXPECT_TRUE(facade.created.isEmpty());

    OvDialogAutoAnswer again;
    again.run(projectNameAnswer(dir.path(), QStringLiteral("show"))).run(answerWith(OvFrameDialog::Yes));
    EXPECT_TRUE(window.newProject());
    EXPECT_EQ(facade.created, QStringList{dir.filePath(QStringLiteral("show.y4")) + QLatin1Char('|')});
}

TEST_F(WindowCommandsTest, ProjectNamesThatLeaveTheFolderAreRefused)
{
    for (const char *bad : {"", "  ", "a/b", "..", "x\\y", "..hidden"})
        EXPECT_FALSE(OvProjectNameDialog::nameProblem(QString::fromLatin1(bad)).isEmpty()) << bad;
    EXPECT_TRUE(OvProjectNameDialog::nameProblem(QStringLiteral("夜场 2")).isEmpty());
    EXPECT_TRUE(OvProjectNameDialog::resultFor(QStringLiteral("/s"), QStringLiteral("../x")).filePath.isEmpty());
    EXPECT_EQ(OvProjectNameDialog::resultFor(QStringLiteral("/s/"), QStringLiteral("a.Y4")).filePath,
              QStringLiteral("/s/a.Y4"));
}

TEST_F(WindowCommandsTest, DiagnosticShortcutsWorkOnlyInTheBottomLeftCorner)
{
    const QSize size(800, 600);
    const std::pair<QPoint, bool> rows[] = {
        {{0, 580}, true},   {{99, 599}, true},  {{50, 590}, true}, {{100, 590}, false},
        {{0, 579}, false},  {{0, 600}, false},  {{-1, 590}, false}, {{400, 300}, false},
    };
    for (const auto &row : rows)
        EXPECT_EQ(OrvaneWindow::isInDiagnosticCorner(row.first, size), row.second) << row.first.x() << ','
                                                                                   << row.first.y();

    OrvaneWindow window;
    window.resize(size);
    window.show();
    QCursor::setPos(window.mapToGlobal(QPoint(400, 300)));
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    EXPECT_TRUE(shortcuts->activate(QStringLiteral("Ctrl+Shift+Alt+T"), OvShortCutManager::Activation::Internal));
    EXPECT_TRUE(shortcuts->activate(QStringLiteral("Ctrl+Shift+Alt+L"), OvShortCutManager::Activation::Internal));
    EXPECT_EQ(window.performanceDock(), nullptr);
    EXPECT_EQ(window.logPanelDialog(), nullptr);

    const QPoint corner = window.mapToGlobal(QPoint(10, 590));
    QCursor::setPos(corner);
    if (QCursor::pos() != corner) {
        window.hide();
        GTEST_SKIP() << "this platform does not move the pointer";
    }
    shortcuts->activate(QStringLiteral("Ctrl+Shift+Alt+T"), OvShortCutManager::Activation::Internal);
    EXPECT_NE(window.performanceDock(), nullptr);
    window.hide();
}

TEST_F(WindowCommandsTest, EveryShortcutIsRegisteredUnderItsName)
{
    OrvaneWindow window;
    RecordingFacade facade;
    for (const char *key : {"Ctrl+Shift+Alt+T", "Ctrl+Shift+Alt+L", "Ctrl+Alt+M", "Ctrl+N", "Ctrl+O", "Ctrl+S",
                            "Ctrl+W", "Alt+9", "Ctrl+K", "Ctrl+L", "Ctrl+B", "Alt+V", "F6", "Alt+B", "Alt+Up",
                            "Alt+Down"})
        EXPECT_TRUE(OvShortCutManager::instance()->isKeyRegistered(QKeySequence(QString::fromLatin1(key)))) << key;

    settings()->setConfigValue(QStringLiteral("Mute"), false);
    EXPECT_TRUE(OvShortCutManager::instance()->activate(QStringLiteral("Atl+V"),
                                                        OvShortCutManager::Activation::Internal));
    EXPECT_EQ(facade.mutes, QList<bool>{true});

    settings()->setConfigValue(QStringLiteral("OutputTop"), false);
    OvShortCutManager::instance()->activate(QStringLiteral("Alt+9"), OvShortCutManager::Activation::Internal);
    EXPECT_TRUE(settings()->getConfigBool(QStringLiteral("OutputTop")));
    EXPECT_EQ(facade.applied, QList<QVariantMap>{(QVariantMap{{QStringLiteral("OutputTop"), true}})});
}

TEST_F(WindowCommandsTest, ToolDocksAreMadeOnceAndShownAgain)
{
    ContentRegistration protocol(QStringLiteral("OvComProtocolTestDlg"),
                                 [](QWidget *parent) { return new QLabel(QStringLiteral("protocol"), parent); });
    // The remote management's tool is not linked into this program.
    ContentRegistration performance(QStringLiteral("OvPerformanceTool"),
                                    [](QWidget *parent) { return new QLabel(QStringLiteral("performance"), parent); });
    OrvaneWindow window;
    struct Row
    {
        int id;
        QDockWidget *(OrvaneWindow::*dock)() const;
        void (OrvaneWindow::*show)();
        QString title;
        bool placeholder;
    };
    const Row rows[] = {
        {1857, &OrvaneWindow::performanceDock, &OrvaneWindow::showPerformanceTool, QStringLiteral("Orvane性能调试工具"), false},
        {1858, &OrvaneWindow::automaticTestingDock, &OrvaneWindow::showAutomaticTesting, QStringLiteral("自动化测试"), true},
        {1859, &OrvaneWindow::protocolTestDock, &OrvaneWindow::showProtocolTest, QStringLiteral("中控协议测试"), false},
    };
    // The menu refuses a tool whose content is missing; the hidden
    // diagnostic keys still open its placeholder.
    auto open = [&window](const Row &row) {
        if (row.placeholder) {
            window.execMenuCommand(row.id);
            EXPECT_EQ((window.*row.dock)(), nullptr) << row.id;
            EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(row.id)) << row.id;
            (window.*row.show)();
        } else {
            window.execMenuCommand(row.id);
        }
    };
    for (const Row &row : rows) {
        open(row);
        QDockWidget *dock = (window.*row.dock)();
        ASSERT_NE(dock, nullptr) << row.id;
        EXPECT_EQ(dock->windowTitle(), row.title);
        EXPECT_TRUE(dock->isFloating());
        EXPECT_EQ(dock->allowedAreas(), Qt::NoDockWidgetArea);
        // 1280 x 680, on the window's screen (the test screen is smaller).
        const QRect screen = window.screen()->availableGeometry();
        EXPECT_EQ(dock->size(), QSize(1280, 680).boundedTo(screen.size()));
        EXPECT_TRUE(screen.contains(dock->geometry()));
        EXPECT_EQ(dock->widget()->objectName() == QLatin1String("placeholder"), row.placeholder);
        dock->close();
        (window.*row.show)();
        EXPECT_EQ((window.*row.dock)(), dock);
        EXPECT_TRUE(dock->isVisible());
        dock->close();
    }
}

TEST_F(WindowCommandsTest, PanelsAreKeptAndLiveNoLongerThanTheWindow)
{
    QPointer<OvFrameDialog> status, log;
    {
        ContentRegistration panel(QStringLiteral("OvNetwrokStatusPanel"), [](QWidget *parent) { return new QWidget(parent); });
        OrvaneWindow window;
        window.execMenuCommand(2384);
        status = window.statusPanelDialog();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->windowTitle(), QStringLiteral("状态面板"));
        EXPECT_TRUE(status->isVisible());
        window.hideStatusPanel();
        EXPECT_FALSE(status->isVisible());
        window.showStatusPanel();
        EXPECT_EQ(window.statusPanelDialog(), status.data());

        window.execMenuCommand(1861);
        window.execMenuCommand(2054);
        log = window.logPanelDialog();
        ASSERT_TRUE(log);
        EXPECT_EQ(log->windowTitle(), QStringLiteral("日志面板"));
        EXPECT_EQ(log->resizeEdges(), OvFrameDialog::ResizeFlags(15));
    }
    EXPECT_TRUE(status.isNull());
    EXPECT_TRUE(log.isNull());
}

TEST_F(WindowCommandsTest, TheWidgetInspectorIsMadeOnceWhileItLives)
{
    OrvaneWindow window;
    // Without the diagnostics library the entry says what is missing and
    // makes nothing.
    window.execMenuCommand(1860);
    EXPECT_EQ(window.widgetInspectorObject(), nullptr);
    EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(1860));
    EXPECT_FALSE(OrvaneWindow::missingPartOf(1860).isEmpty());

    int made = 0;
    OvWindowServices::shared().widgetInspector = [&made](QWidget *owner) {
        ++made;
        return new QObject(owner);
    };
    window.execMenuCommand(1860);
    QPointer<QObject> first = window.widgetInspectorObject();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &window);
    window.execMenuCommand(1860);
    EXPECT_EQ(window.widgetInspectorObject(), first.data());
    EXPECT_EQ(made, 1);
    delete first.data();
    EXPECT_EQ(window.widgetInspectorObject(), nullptr);
    window.execMenuCommand(1860);
    EXPECT_NE(window.widgetInspectorObject(), nullptr);
    EXPECT_EQ(made, 2);
    OvWindowServices::shared().widgetInspector = nullptr;
}

TEST_F(WindowCommandsTest, ThePlayerTestIsOneFramedPanelOverItsContent)
{
    QPointer<OvFrameDialog> panel;
    {
        OrvaneWindow window;
        window.execMenuCommand(1862);
        EXPECT_EQ(window.playerTestDialog(), nullptr);
        EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(1862));

        ContentRegistration content(QStringLiteral("OvPlayerExTestDlg"), [](QWidget *parent) {
            auto *body = new QWidget(parent);
            body->setObjectName(QStringLiteral("playerTestBody"));
            return body;
        });
        window.execMenuCommand(1862);
        panel = window.playerTestDialog();
        ASSERT_TRUE(panel);
        EXPECT_EQ(panel->windowTitle(), QStringLiteral("播放器测试"));
        EXPECT_TRUE(panel->isVisible());
        EXPECT_NE(panel->findChild<QWidget *>(QStringLiteral("playerTestBody")), nullptr);
        panel->hide();
        window.execMenuCommand(1862);
        EXPECT_EQ(window.playerTestDialog(), panel.data());
        EXPECT_TRUE(panel->isVisible());
    }
    EXPECT_TRUE(panel.isNull());
}

TEST_F(WindowCommandsTest, HelpDialogsShowTheirTitles)
{
    OrvaneWindow window;
    const std::pair<int, QString> rows[] = {
        {2050, QStringLiteral("联系我们")}, {2051, QStringLiteral("关于产品")}, {2052, QStringLiteral("问题反馈")}};
    for (const auto &row : rows) {
        QString title;
        OvDialogAutoAnswer answers;
        answers.run([&title](QWidget *dialog) {
            OvFrameDialog *frame = frameOf(dialog);
            title = frame->windowTitle();
            frame->reject();
        });
        EXPECT_TRUE(window.execMenuCommand(row.first));
        EXPECT_EQ(title, row.second);
        EXPECT_EQ(answers.timedOut(), 0);
    }
}

TEST_F(WindowCommandsTest, PackingNeedsAnOpenProjectAndWritesWhereTheContentSays)
{
    struct ExportContent : OvDialogContentBase
    {
        QString target;
        OvDataPack given;
        void setParam(void *param) override { given = *static_cast<OvDataPack *>(param); }
        void getParam(void *result) override { *static_cast<QString *>(result) = target; }
    };
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("packed.y4"));
    OvDataPack project;
    project.setValue(QStringLiteral("name"), QStringLiteral("night"));
    QStringList written;
    OvWindowServices::shared().projectPack = [project] { return project; };
    OvWindowServices::shared().writeProjectFile = [&written, project](const QString &path, const OvDataPack &pack) {
        written.append(path);
        return pack.isSame(project);
    };
    ContentRegistration content(QStringLiteral("OvExportProject"), [target](QWidget *) {
        auto *made = new ExportContent;
        made->target = target;
        return made;
    });

    OrvaneWindow window;
    EXPECT_FALSE(window.packProject());  // no project open
    OvProjectStateProbe::install([] { return int(OvProjectState::Open); });
    OvDialogAutoAnswer answers;
    answers.run(answerWith(OvFrameDialog::Cancel)).run(answerWith(OvFrameDialog::Ok));
    EXPECT_FALSE(window.packProject());
    EXPECT_TRUE(window.packProject());
    EXPECT_EQ(written, QStringList{target});

    OvProjectStateProbe::install(nullptr);
    OvWindowServices::shared().projectPack = nullptr;
    OvWindowServices::shared().writeProjectFile = nullptr;
}

TEST_F(WindowCommandsTest, TheManualFallsBackToTheWebSiteAndMissingSheetsOpenNothing)
{
    UrlRecorder recorder;
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    OrvaneWindow window;
    window.execMenuCommand(2053);  // no hot-key sheet installed
    window.execMenuCommand(2055);  // no tutorial video installed
    EXPECT_TRUE(recorder.urls.isEmpty());
    window.execMenuCommand(2049);
    ASSERT_EQ(recorder.urls.size(), 1);
    EXPECT_NE(recorder.urls.at(0).scheme(), QStringLiteral("file"));
    for (const char *scheme : {"file", "http", "https"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(WindowCommandsTest, MissingSubsystemsLeaveTheirEntriesWithoutEffectOrSaySo)
{
    OrvaneWindow window;
    QSignalSpy unhandled(&window, &OrvaneWindow::menuCommandUnhandled);
    OvBusRecorder bus{1102, 1106};
    const int windowsBefore = QApplication::topLevelWidgets().size();
    // However the id arrives (a menu, the bus, a tool button), a command whose
    // part is missing is refused in the status bar and changes nothing; the
    // role switches and the station-role settings dialogs among them.
    for (int id : {2081, 2083, 2084, 2085, 2309, 2310, 1826, 1827, 1828, 1829, 1830, 2306, 2307, 2308, 2334,
                   2335, 2337, 263, 259, 257}) {
        settings()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
        window.clearStatusMessage();
        EXPECT_TRUE(window.execMenuCommand(id)) << id;
        QTest::qWait(id >= 2334 && id <= 2337 ? 150 : 0);  // a role's dialog would follow after 100 ms
        EXPECT_FALSE(OrvaneWindow::missingPartOf(id).isEmpty()) << id;
        EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(id)) << id;
        EXPECT_EQ(settings()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 0) << id;
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(bus.ids.isEmpty());
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_EQ(unhandled.count(), 0);
}

TEST_F(WindowCommandsTest, MenusAndShortcutsReachTheFacadeWithTheOppositeOfTheirSetting)
{
    struct Row
    {
        int menu;              // 0: the shortcut below
        const char *shortcut;
        const char *setting;   // set to `value` first
        bool value;
        const char *call;
    };
    const Row rows[] = {
        {260, nullptr, "Unattended", false, "closeProject 1 1"},
        {260, nullptr, "Unattended", true, "closeProject 0 1"},
        {261, nullptr, nullptr, false, "saveProject"},
        {0, "Ctrl+S", nullptr, false, "saveProject"},
        {0, "Ctrl+L", "RT_Locked", false, "toggleLock 1"},
        {0, "Ctrl+L", "RT_Locked", true, "toggleLock 0"},
        {0, "Ctrl+B", "RT_BlackOutput", true, "setBlackOutput 0"},
        {0, "Atl+V", "Mute", true, "setGlobalMute 0"},
        {0, "F6", nullptr, false, "syncProjectToPeers"},
    };
    OrvaneWindow window;
    window.show();
    for (const Row &row : rows) {
        SCOPED_TRACE(row.menu ? std::to_string(row.menu) : std::string(row.shortcut));
        RecordingFacade facade;
        if (row.setting)
            settings()->setConfigValue(QString::fromLatin1(row.setting), row.value);
        if (row.menu)
            EXPECT_TRUE(window.execMenuCommand(row.menu));
        else
            EXPECT_TRUE(OvShortCutManager::instance()->activate(QString::fromLatin1(row.shortcut),
                                                                OvShortCutManager::Activation::Internal));
        EXPECT_EQ(facade.calls, QStringList{QString::fromLatin1(row.call)});
    }
    // Saving shows the status bar's tip, which its timer hides again (the
    // title bar has a "frame" of its own).
    auto *bottom = window.findChild<QFrame *>(QStringLiteral("bottom"));
    ASSERT_NE(bottom, nullptr);
    auto *tip = bottom->findChild<QFrame *>(QStringLiteral("frame"));
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(waitFor([tip] { return !tip->isVisible(); }));
    settings()->setConfigValue(QStringLiteral("Unattended"), false);
    window.hide();
}

TEST_F(WindowCommandsTest, UpdateRunsTheF6ShortcutUnderItsRules)
{
    OrvaneWindow window;
    RecordingFacade facade;
    OvShortCutManager *shortcuts = OvShortCutManager::instance();
    OvShortCutManager::Context context;
    shortcuts->setContextSource([&context] { return context; });
    window.execMenuCommand(1028);  // without a project F6 is not allowed
    EXPECT_TRUE(facade.calls.isEmpty());
    context.projectPresent = true;
    window.execMenuCommand(1028);
    EXPECT_EQ(facade.calls, QStringList{QStringLiteral("syncProjectToPeers")});
    shortcuts->setContextSource(OvShortCutManager::ContextSource());
}

TEST_F(WindowCommandsTest, RecentEntriesOpenTheirPathThroughTheFacade)
{
    OvStartPageSource source;
    source.setRecentProjects({{QStringLiteral("a.y4"), QStringLiteral("/shows/a.y4"), QString(), QString()},
                              {QStringLiteral("b"), QString(), QString(), QString()},
                              {QStringLiteral("c.y4"), QStringLiteral("/shows/c.y4"), QString(), QString()}});
    OvStartPageSource::install(&source);
    OrvaneWindow window;
    RecordingFacade facade;
    for (int id = 277; id <= 282; ++id)
        EXPECT_TRUE(window.execMenuCommand(id));
    EXPECT_EQ(facade.opened, (QStringList{QStringLiteral("/shows/a.y4"), QStringLiteral("/shows/c.y4")}));
    OvStartPageSource::install(nullptr);
}

TEST_F(WindowCommandsTest, RegisteredOperationsAreCalledWithTheirArguments)
{
    QStringList calls;
    OvWindowServices::shared().switchDisplayMode = [&calls](const QString &mode) {
        calls.append(mode);
        return true;
    };
    OvWindowServices::shared().showSystemSettings = [&calls](int page) {
        calls.append(QStringLiteral("settings %1").arg(page));
    };
    OvWindowServices::shared().openAdjacentPreplan = [&calls](int step) { calls.append(QStringLiteral("preplan %1").arg(step)); };
    {
        OrvaneWindow window;
        QSignalSpy unhandled(&window, &OrvaneWindow::menuCommandUnhandled);
        window.execMenuCommand(2083);
        window.execMenuCommand(2084);
        window.execMenuCommand(2081);
        OvShortCutManager *shortcuts = OvShortCutManager::instance();
        for (const char *name : {"Ctrl+K", "Alt+Up", "Alt+Down"})
            shortcuts->activate(QString::fromLatin1(name), OvShortCutManager::Activation::Internal);
        EXPECT_EQ(unhandled.count(), 0);
    }
    EXPECT_EQ(calls, (QStringList{QStringLiteral("/clone"), QStringLiteral("/extend"), QStringLiteral("settings 0"),
                                  QStringLiteral("settings 0"), QStringLiteral("preplan -1"),
                                  QStringLiteral("preplan 1")}));
    OvWindowServices::shared().switchDisplayMode = nullptr;
    OvWindowServices::shared().showSystemSettings = nullptr;
    OvWindowServices::shared().openAdjacentPreplan = nullptr;
}

// A switch the desktop refuses says so in the status bar; one it makes
// leaves the status bar alone.
TEST_F(WindowCommandsTest, ARefusedDisplayModeSwitchIsToldInTheStatusBar)
{
    bool desktopAgrees = false;
    OvWindowServices::shared().switchDisplayMode = [&desktopAgrees](const QString &) { return desktopAgrees; };
    {
        OrvaneWindow window;
        window.execMenuCommand(2083);
        EXPECT_EQ(window.statusMessageLabel()->text(), QStringLiteral("桌面未能切换到复制模式，显示布局未改变。"));
        window.execMenuCommand(2084);
        EXPECT_EQ(window.statusMessageLabel()->text(), QStringLiteral("桌面未能切换到扩展模式，显示布局未改变。"));
        window.clearStatusMessage();
        desktopAgrees = true;
        window.execMenuCommand(2083);
        EXPECT_TRUE(window.statusMessageLabel()->text().isEmpty()) << qPrintable(window.statusMessageLabel()->text());
    }
    OvWindowServices::shared().switchDisplayMode = nullptr;
}

namespace {

// A station picker that selects the last station it was offered.
struct PickLast : OvDialogContentBase
{
    QStringList offered;
    void setParam(void *param) override { offered = *static_cast<QStringList *>(param); }
    void getParam(void *result) override { *static_cast<QStringList *>(result) = offered.mid(offered.size() - 1); }
};
}

TEST_F(WindowCommandsTest, SlaveManagementSetsTheChosenSlavesAndAutoBuildToggles)
{
    RecordingRelations relations;
    ContentRegistration picker(QStringLiteral("OvDeviceSelectionWidget"), [](QWidget *) { return new PickLast; });
    OrvaneWindow window;

    window.execMenuCommand(2310);
    EXPECT_TRUE(relations.isAutoBuild(2));
    window.execMenuCommand(2310);
    EXPECT_FALSE(relations.isAutoBuild(2));

    {
        OvDialogAutoAnswer answers;
        answers.run(answerWith(OvFrameDialog::Ok));
        window.execMenuCommand(2309);
        EXPECT_EQ(answers.answered(), 1);
    }
    ASSERT_EQ(relations.peerChanges.size(), 1);
    EXPECT_EQ(relations.peerChanges.at(0).first, 8);
    EXPECT_EQ(relations.peerChanges.at(0).second, QStringList{QStringLiteral("west")});

    relations.core = false;  // without the network core nothing opens
    window.execMenuCommand(2309);
    EXPECT_EQ(relations.peerChanges.size(), 1);
}

TEST_F(WindowCommandsTest, OpenAndSaveAsUseTheProjectFilterAndKeepThePath)
{
    QTemporaryDir dir;
    const QString existing = dir.filePath(QStringLiteral("night.y4"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    settings()->setConfigValue(QStringLiteral("ProjectPath"), dir.path());
    OvWindowServices::shared().projectName = [] { return QStringLiteral("night"); };
    OrvaneWindow window;
    RecordingFacade facade;

    QString title, filter, folder, proposed;
    OvDialogAutoAnswer answers;
    answers.run([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        title = files->windowTitle();
        filter = files->nameFilters().value(0);
        folder = files->directory().absolutePath();
        files->selectFile(existing);
        QMetaObject::invokeMethod(files, "accept");
    });
    answers.run([](QWidget *dialog) { qobject_cast<QDialog *>(dialog)->reject(); });
    answers.run([&](QWidget *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        ASSERT_NE(files, nullptr);
        title += QLatin1Char('|') + files->windowTitle();
        filter += QLatin1Char('|') + files->nameFilters().value(0);
        proposed = files->selectedFiles().value(0);
        files->selectFile(dir.filePath(QStringLiteral("copy.y4")));
        QMetaObject::invokeMethod(files, "accept");
    });
    EXPECT_TRUE(window.openProjectDialog());
    EXPECT_FALSE(window.openProjectDialog());
    EXPECT_TRUE(window.saveProjectAsDialog());
    EXPECT_EQ(title, QStringLiteral("打开工程|另存为"));
    EXPECT_EQ(filter, QStringLiteral("Projects Files (*.y4)|XML (*.y4)"));
    EXPECT_EQ(QDir(folder), QDir(dir.path()));
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("/night")));
    EXPECT_EQ(facade.opened, QStringList{existing});
    EXPECT_EQ(facade.calls, QStringList{QStringLiteral("saveProjectAs ") + dir.filePath(QStringLiteral("copy.y4"))});
    OvWindowServices::shared().projectName = nullptr;
    settings()->setConfigValue(QStringLiteral("ProjectPath"), QString());
}

TEST_F(WindowCommandsTest, EntriesOfAbsentPartsStayDisabledUntilThePartInstallsItself)
{
    OrvaneWindow window;
    OvCaptionWidget *caption = window.caption();
    // Each names what it needs, for its tool tip.
    for (int id : {257, 259, 260, 261, 268, 269, 277, 1028, 1029, 1030, 1111, 1112, 1113, 1825, 1860, 1862, 2053, 2081,
                   2083, 2085, 2306, 2307, 2309, 2310, 2334, 2335, 2337, 2374, 2384}) {
        EXPECT_FALSE(OrvaneWindow::isMenuCommandAvailable(id)) << id;
        EXPECT_EQ(caption->menuItemDisabledReason(id), OrvaneWindow::missingPartOf(id)) << id;
    }
    // The shell's own.
    for (int id : {267, 522, 2049, 2050, 2336})
        EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(id)) << id;
    {
        // The inspector and the player test come with the diagnostics library.
        OvWindowServices::shared().widgetInspector = [](QWidget *owner) { return new QObject(owner); };
        ContentRegistration player(QStringLiteral("OvPlayerExTestDlg"), [](QWidget *parent) { return new QWidget(parent); });
        EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(1860));
        EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(1862));
        OvWindowServices::shared().widgetInspector = nullptr;
    }
    EXPECT_FALSE(caption->isMenuItemEnabled(1028));
    {
        // New, open and the recent projects come alive with the facade.
        OvRecordingUserOperations facade;
        EXPECT_TRUE(caption->isMenuItemEnabled(1028));
        for (int id : {257, 259, 277})
            EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(id)) << id;
    }
    EXPECT_FALSE(caption->isMenuItemEnabled(1028));
    {
        // A role switch comes alive with its settings dialog.
        ContentRegistration master(QStringLiteral("OvHostSetDlg"), [](QWidget *parent) { return new QWidget(parent); });
        EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(2334));
    }

    OvShellExtensions &extensions = OvShellExtensions::shared();
    OvWindowServices::shared().switchDisplayMode = [](const QString &) { return true; };
    extensions.registerContent(QStringLiteral("OvNetwrokStatusPanel"), [](QWidget *parent) { return new QWidget(parent); });
    EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(2083));
    EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(2384));
    OvWindowServices::shared().switchDisplayMode = nullptr;
    extensions.unregisterContent(QStringLiteral("OvNetwrokStatusPanel"));

    struct Relations : OvStationRelations
    {
        Relations() { install(this); }
        ~Relations() override { install(nullptr); }
    };
    {
        Relations relations;
        for (int id : {1029, 1030, 2310, 2374, 2375, 2376})
            EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(id)) << id;
    }
    // A subsystem that enters a handler for an id carries it out, and the
    // entry goes with the handler. (Left in the process-wide table, it
    // would make the entry available to every later test.)
    ASSERT_TRUE(registerMenuCommand(268, [] {}));
    EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(268));
    ASSERT_TRUE(unregisterMenuCommand(268));
    EXPECT_FALSE(OrvaneWindow::isMenuCommandAvailable(268));
}

#include "OvWindowCommandsTest.moc"
