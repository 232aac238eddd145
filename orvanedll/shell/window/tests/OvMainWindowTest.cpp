// The main window's form and status bar, the title bar's menu predicates,
// the window geometry rules, the machine-usage reader and the start page.
#include "OvRecordingUserOperations.h"
#include "shell/tests/OvWindowTestSupport.h"

#include "shell/window/OrvaneWindow.h"
#include "shell/OvUserOperations.h"
#include "shell/OvWindowServices.h"
#include "support/OvWaitUntil.h"
#include "shell/window/OvCaptionWidget.h"
#include "shell/window/OvDisplayStatusWidget.h"
#include "shell/window/OvHostCustomStatusWidget.h"
#include "shell/OvToolBar.h"
#include "shell/window/OvGlobalLockFrame.h"
#include "shell/window/OvStandbyMask.h"
#include "shell/OvStationRelations.h"
#include "machineusage/OvMachineUsage.h"
#include "shell/OvProjectFileRemover.h"
#include "shell/OvProjectStateProbe.h"
#include "shell/OvShellCaptionState.h"
#include "shell/OvStartPageSource.h"
#include "shell/OvTemplateName.h"
#include "shell/window/OvWindowGeometry.h"
#include "shell/window/OvTemplateItemWidget.h"
#include "shell/window/ProjectPage.h"

#include "menus/OvCaptionState.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "menus/OvMenuServices.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvLoadingDlg.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvTestPaths.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QScreen>
#include <QTest>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
struct FakeCaptionState : OvCaptionState
{
    bool open = false;
    int tabType = -1;
    int role = 0;
    int topology = 1;
    bool isProjectOpen() const override { return open; }
    int currentTabGroupType() const override { return tabType; }
    bool hasStationRelation(int bit) const override { return bit == 8; }
    int stationRoleValue() const override { return role; }
    int displayTopology() const override { return topology; }
};

struct CaptionFixture : ::testing::Test
{
    QTemporaryDir dir;
    OvConfiger settings{OvConfigLocations::underRoot(dir.path())};
    FakeCaptionState state;
    void SetUp() override
    {
        useTestSettingsRoot();
        // A main window made by an earlier test leaves its command check behind.
        OvShellCaptionState::shared().commandMissingPart = nullptr;
    }
};

template <class T>
T *child(QWidget *parent, const char *name)
{
    T *found = parent->findChild<T *>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}
}

TEST_F(CaptionFixture, FileMenuEntriesNeedAnOpenProject)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    for (int id : {261, 262, 263, 260})
        EXPECT_FALSE(caption.isMenuItemEnabled(id)) << id;
    for (int id : {259, 257, 267})
        EXPECT_TRUE(caption.isMenuItemEnabled(id)) << id;
    state.open = true;
    for (int id : {261, 262, 263, 260})
        EXPECT_TRUE(caption.isMenuItemEnabled(id)) << id;
}

TEST_F(CaptionFixture, StationRolesDecideTheMultiStationEntries)
{
    settings.setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    OvCaptionWidget caption(nullptr, &state, &settings);
    EXPECT_TRUE(caption.isMenuItemVisible(2308));
    for (int id : {2307, 2309, 1111, 1112, 1113, 2306})
        EXPECT_FALSE(caption.isMenuItemVisible(id)) << id;
    EXPECT_TRUE(caption.isMenuItemChecked(2337));
    EXPECT_FALSE(caption.isMenuItemChecked(2334));
    EXPECT_FALSE(caption.isMenuItemVisible(2384));
    state.role = 2;
    EXPECT_TRUE(caption.isMenuItemVisible(2384));
    settings.setConfigValue(QStringLiteral("OrvaneDeviceRole"), 2);
    for (int id : {2307, 2309, 1111, 1112, 1113})
        EXPECT_TRUE(caption.isMenuItemVisible(id)) << id;
}

TEST_F(CaptionFixture, FrameSyncSwitchEnablesItsTwoOptionsButKeepsTheirMarks)
{
    settings.setConfigValue(QStringLiteral("FrameSynchro"), false);
    settings.setConfigValue(QStringLiteral("PreplanEnhance"), true);
    OvCaptionWidget caption(nullptr, &state, &settings);
    EXPECT_FALSE(caption.isMenuItemEnabled(2375));
    EXPECT_FALSE(caption.isMenuItemEnabled(2376));
    EXPECT_TRUE(caption.isMenuItemChecked(2375));
    EXPECT_FALSE(caption.isMenuItemChecked(2376));
    settings.setConfigValue(QStringLiteral("FrameSynchro"), true);
    EXPECT_TRUE(caption.isMenuItemEnabled(2375));
    EXPECT_TRUE(caption.isMenuItemChecked(2374));
}

TEST_F(CaptionFixture, RecentProjectsAreLimitedToSixInTheFileMenu)
{
    class NineRecent : public OvMenuServices
    {
    public:
        int recentProjectCount() const override { return 9; }
        QString recentProjectPath(int i) const override { return QStringLiteral("/p/%1.y4").arg(i); }
    };
    OvMenuManager::instance()->setServices(std::make_shared<NineRecent>());
    OvCaptionWidget caption(nullptr, &state, &settings);
    std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->buildCaptionMenu(0, caption.functionsForKind(0)));
    ASSERT_TRUE(menu);
    QList<int> recentIds;
    for (const auto &entry : menu->entries())
        if (entry.first >= 277 && entry.first < 300)
            recentIds.append(entry.first);
    std::sort(recentIds.begin(), recentIds.end());
    EXPECT_EQ(recentIds, (QList<int>{277, 278, 279, 280, 281, 282}));
    OvMenuManager::instance()->setServices(nullptr);
}

TEST_F(CaptionFixture, ProjectModeEnablesTheProjectMenusAndIgnoresUnknownModes)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    const char *projectButtons[] = {"btnEditMenu", "btnCanvarsMenu", "btnMediasMenu", "btnProgramMenu",
                                    "btnWindowMenu", "btnTimeLineMenu"};
    caption.setProjectMode(0);
    for (const char *name : projectButtons)
        EXPECT_FALSE(caption.menuButton(QString::fromLatin1(name))->isEnabled()) << name;
    EXPECT_TRUE(caption.menuButton(QStringLiteral("btnFileMenu"))->isEnabled());
    EXPECT_TRUE(caption.menuButton(QStringLiteral("btnMultiOnlineMenu"))->isEnabled());
    caption.setProjectMode(5);
    for (const char *name : projectButtons)
        EXPECT_FALSE(caption.menuButton(QString::fromLatin1(name))->isEnabled()) << name;
    caption.setProjectMode(1);
    for (const char *name : projectButtons)
        EXPECT_TRUE(caption.menuButton(QString::fromLatin1(name))->isEnabled()) << name;
}

TEST_F(CaptionFixture, LockButtonStaysCentredAndBadgeFollowsOnlyItsKey)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    caption.resize(1601, 44);
    caption.show();
    QApplication::processEvents();
    EXPECT_EQ(caption.globalLockButton()->geometry(), QRect((1601 - 32) / 2, (44 - 32) / 2, 32, 32));
    // Where the middle is taken by the menu buttons, the lock moves into
    // the free stretch before the window buttons and covers nothing.
    caption.resize(caption.minimumSizeHint().width(), 44);
    QApplication::processEvents();
    const QRect lock = caption.globalLockButton()->geometry();
    const QWidget *tools = caption.menuButton(QStringLiteral("btnTool"));
    const QWidget *help = caption.findChild<QWidget *>(QStringLiteral("btnHelp"));
    EXPECT_GT(lock.left(), tools->mapTo(&caption, QPoint(tools->width(), 0)).x()) << lock.left();
    EXPECT_LT(lock.right(), help->mapTo(&caption, QPoint(0, 0)).x()) << lock.right();
    QLabel *badge = child<QLabel>(&caption, "labelUnattended");
    EXPECT_FALSE(badge->isVisibleTo(&caption));
    settings.setConfigValue(QStringLiteral("Unattended"), true);
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("Other")}, &caption, false);
    EXPECT_FALSE(badge->isVisibleTo(&caption));
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("Unattended")}, &caption, false);
    EXPECT_TRUE(badge->isVisibleTo(&caption));
}

TEST(WindowGeometry, StartRectangleTable)
{
    const QRect area(0, 0, 1920, 1040);
    const QRect desktop(0, 0, 1920, 1080);
    const QRect fallback = OvWindowGeometry::defaultRect(area);
    struct Case { const char *saved; QRect rect; bool maximised; };
    const Case cases[] = {
        {"0,0,0,0", fallback, true},
        {"0,0,1920,1040", fallback, true},          // the whole available area
        {"5000,5000,800,600", fallback, true},      // off the desktop
        {"10,20", fallback, true},                  // too few parts
        {"10,20,800,600", QRect(10, 20, 800, 600), false},
        {"-100,10,800,600", QRect(-100, 10, 800, 600), false},   // partly on screen
    };
    for (const Case &c : cases) {
        const OvWindowGeometry::Start start = OvWindowGeometry::choose(QString::fromLatin1(c.saved), area, desktop);
        EXPECT_EQ(start.rect, c.rect) << c.saved;
        EXPECT_EQ(start.maximised, c.maximised) << c.saved;
    }
    EXPECT_EQ(OvWindowGeometry::defaultRect(QRect(0, 0, 1920, 1080)), QRect(192, 108, 1536, 864));
    EXPECT_EQ(OvWindowGeometry::defaultRect(QRect(0, 0, 2560, 1440)), QRect(512, 288, 1536, 864));
    EXPECT_EQ(OvWindowGeometry::format(QRect(100, 50, 1600, 900)), QStringLiteral("100,50,1600,900"));
    EXPECT_TRUE(OvWindowGeometry::isOffDesktopX(1921, 800, desktop));
    EXPECT_FALSE(OvWindowGeometry::isOffDesktopX(1500, 800, desktop));
    EXPECT_TRUE(OvWindowGeometry::isOffDesktopY(-700, 600, desktop));
}

TEST(WindowGeometry, StartRectangleIsFittedIntoTheScreensArea)
{
    const QRect area(0, 0, 1024, 728);  // a 1024 x 768 screen less a 40-pixel panel
    struct Case { QRect rect; QSize minimum; QRect fitted; };
    const Case cases[] = {
        {OvWindowGeometry::defaultRect(area), QSize(600, 400), OvWindowGeometry::defaultRect(area)},
        // The content needs more than the default: grown, then moved in.
        {QRect(102, 73, 819, 582), QSize(980, 600), QRect(44, 73, 980, 600)},
        // Larger than the screen: no larger than its area.
        {QRect(0, 0, 1536, 864), QSize(0, 0), QRect(0, 0, 1024, 728)},
        {QRect(-100, 10, 800, 600), QSize(0, 0), QRect(0, 10, 800, 600)},
        {QRect(600, 500, 800, 600), QSize(0, 0), QRect(224, 128, 800, 600)},
        // A minimum beyond the area still gives the area.
        {QRect(10, 10, 300, 200), QSize(2000, 1000), QRect(0, 0, 1024, 728)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(OvWindowGeometry::fitInto(c.rect, c.minimum, area), c.fitted) << c.rect.x() << "," << c.rect.y();
}

namespace {
// Writes `text` to `path`, making its folders: stands in for /proc and /sys.
void writeFile(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}
}

TEST(MachineUsage, ReadsProcAndLeavesMissingFiguresAbsent)
{
    QTemporaryDir proc, sys;
    writeFile(proc.filePath("meminfo"), "MemTotal:  1000 kB\nMemFree: 100 kB\nMemAvailable:  250 kB\n");
    writeFile(proc.filePath("stat"), "cpu  100 0 100 700 100 0 0 0 0 0\ncpu0 1 2 3\n");
    OvMachineUsageReader reader(proc.path(), sys.path());
    OvMachineUsage first = reader.read();
    EXPECT_EQ(first.memoryLoad, 75);
    EXPECT_EQ(first.cpuLoad, -1);          // no previous reading yet
    EXPECT_EQ(first.videoMemoryLoad, -1);  // no GPU interface
    EXPECT_EQ(first.temperature, -1);
    writeFile(proc.filePath("stat"), "cpu  160 0 160 780 100 0 0 0 0 0\n");
    EXPECT_EQ(reader.read().cpuLoad, 60);
    writeFile(sys.filePath("class/drm/card0/device/mem_info_vram_used"), "512\n");
    writeFile(sys.filePath("class/drm/card0/device/mem_info_vram_total"), "2048\n");
    writeFile(sys.filePath("class/thermal/thermal_zone0/temp"), "47000\n");
    const OvMachineUsage withGpu = reader.read();
    EXPECT_EQ(withGpu.videoMemoryLoad, 25);
    EXPECT_EQ(withGpu.temperature, 47);
}

TEST(MachineUsage, TheProgramsOwnShareIsReadBesideTheMachines)
{
    QTemporaryDir proc, sys;
    // A process name with a space and a parenthesis, as /proc writes it.
    const QByteArray self = "1234 (orvane (main)) S 1 1 1 0 -1 0 0 0 0 0 %1 %2 0 0 20 0 1 0\n";
    writeFile(proc.filePath("stat"), "cpu  100 0 100 700 100 0 0 0 0 0\n");
    writeFile(proc.filePath("self/stat"), QByteArray(self).replace("%1", "10").replace("%2", "5"));
    OvMachineUsageReader reader(proc.path(), sys.path());
    EXPECT_EQ(reader.read().ownCpuLoad, -1);  // no previous reading yet
    // The machine spent 200 jiffies, 120 of them busy; this program 20.
    writeFile(proc.filePath("stat"), "cpu  160 0 160 780 100 0 0 0 0 0\n");
    writeFile(proc.filePath("self/stat"), QByteArray(self).replace("%1", "25").replace("%2", "10"));
    const OvMachineUsage usage = reader.read();
    EXPECT_EQ(usage.cpuLoad, 60);
    EXPECT_DOUBLE_EQ(usage.ownCpuLoad, 10.0);
}

TEST(TemplateName, RefusesPathsControlsAndDots)
{
    struct Case { QString in; QString out; };
    const Case cases[] = {
        {QStringLiteral("  my   show  "), QStringLiteral("my show")},
        {QString(40, QLatin1Char('a')), QString(32, QLatin1Char('a'))},
        {QStringLiteral("a/b"), QString()},
        {QStringLiteral("a\\b"), QString()},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("x..y"), QString()},
        {QStringLiteral("tab\there"), QString()},
        {QStringLiteral("line\nbreak"), QString()},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("模板1"), QStringLiteral("模板1")},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(OvTemplateName::clean(c.in, &error), c.out) << qPrintable(c.in);
        EXPECT_EQ(error.isEmpty(), !c.out.isEmpty()) << qPrintable(c.in);
    }
}

TEST(ProjectFiles, DeletingAProjectKeepsTheFolderThatHoldsIt)
{
    QTemporaryDir holder;
    const QString project = holder.filePath("show.y4");
    QFile(project).open(QIODevice::WriteOnly);
    QDir(holder.path()).mkpath(QStringLiteral("show_data/sub"));
    QFile(holder.filePath("other.y4")).open(QIODevice::WriteOnly);
    QString error;
    EXPECT_FALSE(OvProjectFileRemover::remove(project, QStringLiteral(".."), &error));
    EXPECT_FALSE(OvProjectFileRemover::remove(project, QStringLiteral("../x"), &error));
    EXPECT_TRUE(QFile::exists(project));
    EXPECT_TRUE(OvProjectFileRemover::remove(project, QStringLiteral("show_data"), &error)) << qPrintable(error);
    EXPECT_FALSE(QFile::exists(project));
    EXPECT_FALSE(QFileInfo::exists(holder.filePath("show_data")));
    EXPECT_TRUE(QFileInfo::exists(holder.path()));
    EXPECT_TRUE(QFile::exists(holder.filePath("other.y4")));
}

namespace {
QList<ProjectRecord> recentRecords(const QString &folder, int count)
{
    QList<ProjectRecord> list;
    for (int i = 0; i < count; ++i)
        list.append({QStringLiteral("p%1.y4").arg(i), folder + QStringLiteral("/p%1.y4").arg(i), QString(),
                     QStringLiteral("2026-01-01 10:00:0%1").arg(i)});
    return list;
}
}

TEST(StartPage, ColumnCountsAndTheEmptyPage)
{
    useTestSettingsRoot();
    EXPECT_EQ(ProjectPage::columnsFor(1190, 0, 0, 16), 5);
    EXPECT_EQ(ProjectPage::columnsFor(1420, 0, 0, 16), 6);
    OvStartPageSource source;
    ProjectPage page(nullptr, &source);
    // Wide enough for five tiles a row; the page follows narrower windows
    // with fewer.
    page.resize(1300, 742);
    page.show();
    QApplication::processEvents();
    page.refreshRecentProjects();
    EXPECT_EQ(page.recentStack()->currentWidget()->objectName(), QStringLiteral("page_noproject"));
    source.setRecentProjects(recentRecords(QStringLiteral("/nowhere"), 7));
    EXPECT_EQ(page.recentStack()->currentWidget()->objectName(), QStringLiteral("page_project"));
    const int columns = page.columnCount();
    ASSERT_GE(columns, 5);
    QGridLayout *grid = page.recentGrid();
    EXPECT_EQ(grid->count(), 7);
    EXPECT_NE(grid->itemAtPosition(0, 4), nullptr);
    EXPECT_NE(grid->itemAtPosition(6 / columns, 6 % columns), nullptr);
}

TEST(StartPage, TemplatesNewestFirst)
{
    useTestSettingsRoot();
    OvStartPageSource source;
    const QDateTime now = QDateTime::currentDateTime();
    source.setTemplates({{QStringLiteral("old"), QString(), now.addDays(-2), false, {}},
                         {QStringLiteral("空白工程"), QString(), now.addDays(10), true, {}},
                         {QStringLiteral("new"), QString(), now, false, {}}});
    ProjectPage page(nullptr, &source);
    page.resize(1300, 742);
    page.show();
    QApplication::processEvents();
    page.refreshTemplates();
    auto textAt = [&](int column) {
        QLayoutItem *item = page.templateGrid()->itemAtPosition(0, column);
        auto *tile = item ? qobject_cast<OvTemplateItemWidget *>(item->widget()) : nullptr;
        return tile ? tile->templateName() : QString();
    };
    EXPECT_EQ(textAt(0), QStringLiteral("空白工程"));
    EXPECT_EQ(textAt(1), QStringLiteral("new"));
    EXPECT_EQ(textAt(2), QStringLiteral("old"));
}

TEST(StartPage, DeleteProjectAsksFirstAndOnlyYesDeletes)
{
    useTestSettingsRoot();
    QTemporaryDir folder;
    OvStartPageSource source;
    OvStartPageSource::install(&source);   // deleting goes through the user-operation facade
    source.setRecentProjects(recentRecords(folder.path(), 2));
    for (const ProjectRecord &r : source.recentProjects())
        QFile(r.path).open(QIODevice::WriteOnly);
    ProjectPage page(nullptr, &source);

    OvDialogAutoAnswer answers;
    answers.run([&folder](QWidget *dialog) {
        EXPECT_TRUE(dialog->findChildren<QLabel *>().size() > 0);
        bool found = false;
        for (QLabel *l : dialog->findChildren<QLabel *>())
            found = found || l->text() == ProjectPage::deleteQuestion(folder.filePath("p0.y4"));
        EXPECT_TRUE(found);
        OvDialogAutoAnswer::sendKey(dialog, Qt::Key_Escape);
    });
    page.onDeleteProject(0, true);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(source.recentProjects().size(), 2);
    EXPECT_TRUE(QFile::exists(folder.filePath("p0.y4")));

    page.askDelete = [](QWidget *, const QString &title, const QString &) {
        return title == ProjectPage::deleteTitle();
    };
    page.onDeleteProject(0, true);
    EXPECT_EQ(source.recentProjects().size(), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath("p0.y4")));
    EXPECT_TRUE(QFileInfo::exists(folder.path()));

    int asked = 0;
    page.askDelete = [&asked](QWidget *, const QString &, const QString &) { return ++asked > 100; };
    page.onDeleteProject(0, false);   // the entry only, no question
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(source.recentProjects().isEmpty());
    EXPECT_TRUE(QFile::exists(folder.filePath("p1.y4")));
    OvStartPageSource::install(nullptr);
}

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTestSettingsRoot();
        // The window's width depends on it, and the death tests' children,
        // which share these settings, mark a developer machine.
        OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), false);
    }
};

TEST_F(MainWindowTest, TheStatusBarShowsWhatTheDetectorsFeedHandsIt)
{
    int feeds = 0;
    std::function<void(const OvMachineUsage &)> deliver;
    OvWindowServices::shared().machineUsageFeed = [&](QObject *, std::function<void(const OvMachineUsage &)> to) {
        ++feeds;
        deliver = std::move(to);
    };
    {
        OrvaneWindow window;
        ASSERT_EQ(feeds, 1);
        struct Row
        {
            int cpu, memory, disk;
            QString cpuText, memoryText, diskText;
            bool red;
        };
        const Row rows[] = {
            {100, 42, 37, QStringLiteral("CPU:99%"), QStringLiteral("内存:42%"), QStringLiteral("磁盘:37%"), true},
            {7, 81, 1, QStringLiteral("CPU:07%"), QStringLiteral("内存:81%"), QStringLiteral("磁盘:1%"), false},
        };
        for (const Row &row : rows) {
            OvMachineUsage usage;
            usage.cpuLoad = row.cpu;
            usage.memoryLoad = row.memory;
            usage.diskUse = row.disk;
            deliver(usage);
            EXPECT_EQ(child<QLabel>(&window, "label_CPU")->text(), row.cpuText);
            EXPECT_EQ(child<QLabel>(&window, "label_Memory")->text(), row.memoryText);
            EXPECT_EQ(child<QLabel>(&window, "label_Disk")->text(), row.diskText);
            // No video memory on this system: shown as absent.
            EXPECT_EQ(child<QLabel>(&window, "label_GM")->text(), QStringLiteral("显存:--"));
            EXPECT_EQ(child<QLabel>(&window, "label_CPU")->styleSheet().contains(QStringLiteral("#ff4e4e")), row.red);
            EXPECT_NE(child<QLabel>(&window, "label_Memory")->styleSheet().contains(QStringLiteral("#ff4e4e")), row.red);
        }
    }
    OvWindowServices::shared().machineUsageFeed = nullptr;
}

TEST_F(MainWindowTest, FormStatusBarAndScreenshot)
{
    OvStartPageSource source;
    OvStartPageSource::install(&source);
    const QVector<QRectF> thirds{QRectF(0, 0, 1.0 / 3, 1), QRectF(1.0 / 3, 0, 1.0 / 3, 1),
                                 QRectF(2.0 / 3, 0, 1.0 / 3, 1)};
    source.setTemplates({{QStringLiteral("空白工程"), QString(), QDateTime::currentDateTime().addDays(10), true, {}},
                         {QStringLiteral("三分屏"), QString(), QDateTime::currentDateTime(), true, thirds}});
    source.setRecentProjects(recentRecords(QStringLiteral("/shows"), 3));
    // A station on its own: no status panel button.
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    {
        OrvaneWindow window;
        EXPECT_EQ(window.objectName(), QStringLiteral("OrvaneClass"));
        EXPECT_EQ(window.pageStack()->currentIndex(), -1);
        window.placeWorkPage();
        window.switchPage(OrvaneWindow::StartPage);
        window.resize(1536, 864);
        // The form's figures, texts and limits as it builds them, read before
        // the event loop turns (the resource-use detector's feed, absent
        // here, replaces the figures once a second).
        OvCaptionWidget *header = window.caption();
        QLabel *cpu = child<QLabel>(&window, "label_CPU");
        QLabel *memory = child<QLabel>(&window, "label_Memory");
        EXPECT_EQ(cpu->text(), QStringLiteral("CPU:0%"));
        EXPECT_FALSE(child<QWidget>(&window, "btn_networkStatusPanel")->isVisibleTo(&window));
        EXPECT_FALSE(header->menuButton(QStringLiteral("btnCanvarsMenu"))->isEnabled());

        // The form's size limits, texts and visibility.
        const int any = 16777215;
        struct Limits { const char *name; QSize minimum, maximum; bool visible; };
        const Limits table[] = {
            {"header", {0, 40}, {any, 40}, true},
            {"toolBar", {0, 0}, {any, 40}, true},
            {"bottom", {0, 28}, {any, 28}, true},
            {"label_Version", {16, 0}, {any, 16}, true},
            {"frame", {0, 0}, {any, any}, false},
            {"labelSaveImg", {16, 16}, {any, 16}, false},   // inside the hidden save tip
            {"labelSaveTips", {74, 0}, {any, 13}, false},
            {"label_W6ConntStat", {100, 0}, {any, any}, false},
            {"widget_masterClientManage", {0, 28}, {any, 28}, true},
            {"labelDispPanel", {0, 0}, {any, any}, false},
            {"labelContorlPanel", {0, 0}, {any, any}, true},
            {"frame_2", {100, 0}, {any, any}, true},
            // The figures: no narrower than their text (a width of -1 here).
            {"label_CPU", {-1, 0}, {70, any}, true},
            {"label_Memory", {-1, 0}, {70, any}, true},
            {"label_GM", {-1, 0}, {70, any}, false},
            {"label_Disk", {-1, 0}, {70, any}, false},
        };
        QWidget *statusBar = child<QWidget>(&window, "bottom");
        for (const Limits &row : table) {
            // The title bar has a "frame" and a "frame_2" of its own.
            QWidget *w = child<QWidget>(statusBar->findChild<QWidget *>(QString::fromLatin1(row.name)) ? statusBar : &window, row.name);
            ASSERT_NE(w, nullptr);
            QSize minimum = row.minimum;
            if (minimum.width() < 0) {
                auto *label = qobject_cast<QLabel *>(w);
                ASSERT_NE(label, nullptr) << row.name;
                minimum.setWidth(label->fontMetrics().horizontalAdvance(label->text()));
                EXPECT_GT(minimum.width(), 20) << row.name;
            }
            EXPECT_EQ(w->minimumSize(), minimum) << row.name;
            EXPECT_EQ(w->maximumSize(), row.maximum) << row.name;
            EXPECT_EQ(w->isVisibleTo(&window), row.visible) << row.name;
        }
        struct Text { const char *name; const char *text; };
        const Text texts[] = {{"labelSaveTips", "工程已保存"}, {"label_W6ConntStat", "未连接到W6设备"},
                              {"label_Memory", "内存:0%"}, {"label_GM", "显存:0%"}, {"label_Disk", "磁盘:0%"},
                              {"label_temprature", "温度:0%"}, {"labelCenter", ""}};
        for (const Text &row : texts)
            EXPECT_EQ(child<QLabel>(&window, row.name)->text(), QString::fromUtf8(row.text)) << row.name;
        window.show();
        QApplication::processEvents();

        EXPECT_EQ(header->height(), 40);
        EXPECT_EQ(child<QToolBar>(&window, "toolBar")->iconSize(), QSize(30, 30));
        EXPECT_EQ(child<QFrame>(&window, "bottom")->height(), 28);
        EXPECT_EQ(window.pageStack()->currentWidget(), window.startPage());
        EXPECT_EQ(child<QLabel>(&window, "label_Version")->text(), QStringLiteral("版本：5.1.0.22789"));
        EXPECT_EQ(child<QWidget>(&window, "btn_networkStatusPanel")->toolTip(), QStringLiteral("多联机状态面板"));
        EXPECT_NE(qobject_cast<OvToolBar *>(child<QWidget>(&window, "toolBar")), nullptr);
        EXPECT_NE(qobject_cast<OvDisplayStatusWidget *>(child<QWidget>(&window, "widget_displayStatus")), nullptr);

        window.grab().save(OvTest::buildDir() + QStringLiteral("/orvane_main_window.png"));
        if (QGuiApplication::platformName() == QLatin1String("xcb")) {
            // On a real X server (Xvfb) the screen itself is captured too.
            window.move(0, 0);
            EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 2000));
            QTest::qWait(300);
            const QPixmap screen = window.screen()->grabWindow(0);
            EXPECT_FALSE(screen.isNull());
            screen.save(OvTest::buildDir() + QStringLiteral("/orvane_main_window_xvfb.png"));
        }

        struct Case { int cpu, memory, video, temp; const char *cpuText, *memText, *gmText; bool cpuRed, memRed, tempRed; };
        const Case cases[] = {
            {100, 123, 150, 70, "CPU:99%", "内存:99%", "显存:150%", true, true, true},
            {79, 7, 3, 69, "CPU:79%", "内存:07%", "显存:3%", false, false, false},
            {80, 80, -1, -1, "CPU:80%", "内存:80%", "显存:--", true, true, false},
            {5, -1, 0, 0, "CPU:05%", "内存:--", "显存:0%", false, false, false},
        };
        QLabel *gm = child<QLabel>(&window, "label_GM");
        QLabel *temp = child<QLabel>(&window, "label_temprature");
        for (const Case &c : cases) {
            OvMachineUsage sample;
            sample.cpuLoad = c.cpu;
            sample.memoryLoad = c.memory;
            sample.videoMemoryLoad = c.video;
            sample.temperature = c.temp;
            window.updateMachineUsage(&sample);
            EXPECT_EQ(cpu->text(), QString::fromUtf8(c.cpuText));
            EXPECT_EQ(memory->text(), QString::fromUtf8(c.memText));
            EXPECT_EQ(gm->text(), QString::fromUtf8(c.gmText));
            EXPECT_EQ(cpu->styleSheet().contains(QLatin1String("#ff4e4e")), c.cpuRed) << c.cpu;
            EXPECT_EQ(memory->styleSheet().contains(QLatin1String("#ff4e4e")), c.memRed) << c.memory;
            EXPECT_EQ(temp->styleSheet().contains(QLatin1String("#ff4e4e")), c.tempRed) << c.temp;
            EXPECT_FALSE(temp->isVisibleTo(&window));
            // The whole figure fits inside the label's padding.
            EXPECT_GE(memory->contentsRect().width(), memory->fontMetrics().horizontalAdvance(memory->text()));
        }
        window.updateMachineUsage(nullptr);
        EXPECT_EQ(cpu->text(), QStringLiteral("CPU:05%"));

        // "Saved" shows only once a save wrote the project.
        struct Saving : OvUserOperations
        {
            bool writes = false;
            void saveProject(std::function<void(bool)> done) override { done(writes); }
        } saving;
        OvUserOperations::install(&saving);
        QWidget *saveTip = child<QLabel>(&window, "labelSaveTips")->parentWidget();
        saveTip->hide();
        window.showSaveTip();
        EXPECT_FALSE(saveTip->isVisible()) << "a failed save is not shown as saved";
        saving.writes = true;
        window.showSaveTip();
        EXPECT_TRUE(saveTip->isVisible());
        OvUserOperations::install(nullptr);
        // The same page twice: the start page is not rebuilt again.
        window.switchPage(OrvaneWindow::WorkPage);
        const int rebuilds = window.startPage()->rebuildCount();
        window.switchPage(OrvaneWindow::StartPage);
        const int afterFirst = window.startPage()->rebuildCount();
        EXPECT_GT(afterFirst, rebuilds);
        window.switchPage(OrvaneWindow::StartPage);
        EXPECT_EQ(window.startPage()->rebuildCount(), afterFirst);
        window.hide();
    }
    OvStartPageSource::install(nullptr);
}

TEST_F(MainWindowTest, LockFrameAndStandbyMaskFollowTheirSettings)
{
    OrvaneWindow window;
    window.resize(1200, 700);
    window.show();
    QApplication::processEvents();
    ASSERT_NE(window.globalLockFrame(), nullptr);
    EXPECT_FALSE(window.globalLockFrame()->isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_Locked"), true);
    OvMsgEngine::instance()->sendMessageTo(1106, std::any(), &window, false);
    EXPECT_TRUE(window.globalLockFrame()->isVisible());
    EXPECT_EQ(window.globalLockFrame()->geometry().size(), window.size());
    EXPECT_TRUE(window.caption()->globalLockButton()->isChecked());
    OvConfiger::instance()->setConfigValue(QStringLiteral("RT_Locked"), false);
    OvMsgEngine::instance()->sendMessageTo(1106, std::any(), &window, false);
    EXPECT_FALSE(window.globalLockFrame()->isVisible());

    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 4);
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &window, false);
    ASSERT_NE(window.standbyMaskFrame(), nullptr);
    EXPECT_TRUE(window.standbyMaskFrame()->isVisible());
    window.standbyMaskFrame()->button()->click();
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 2);
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &window, false);
    EXPECT_FALSE(window.standbyMaskFrame()->isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    window.hide();
}

TEST_F(MainWindowTest, EscapeLeavesTheStandbyMaskAsItsButtonDoes)
{
    OrvaneWindow window;
    window.resize(1024, 700);
    window.show();
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 4);
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &window, false);
    OvStandbyMask *mask = window.standbyMaskFrame();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->isVisible());
    // The mask takes the keyboard when it shows: its button takes no focus.
    EXPECT_EQ(mask->focusPolicy(), Qt::StrongFocus);
    QTest::keyClick(mask, Qt::Key_A);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 4);
    QTest::keyClick(mask, Qt::Key_Escape);
    EXPECT_EQ(OvConfiger::instance()->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 2);
    OvMsgEngine::instance()->sendMessageTo(1102, QStringList{QStringLiteral("OrvaneDeviceRole")}, &window, false);
    EXPECT_FALSE(mask->isVisible());
    OvConfiger::instance()->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    window.hide();
}

TEST(MainWindowEvents, BatchKindWords)
{
    EXPECT_EQ(OrvaneWindow::batchKindWord(true, 0x100), QStringLiteral("主KV"));
    EXPECT_EQ(OrvaneWindow::batchKindWord(false, 0x100), QStringLiteral("节目"));
    EXPECT_EQ(OrvaneWindow::batchKindWord(false, 2), QStringLiteral("预案"));
}

TEST_F(MainWindowTest, OpenRequestsAreDroppedWhileAProjectLoads)
{
    OrvaneWindow window;
    window.placeWorkPage();
    window.createLoadingDialog();
    window.resize(1000, 600);
    window.show();
    OvRecordingUserOperations facade;
    OvMsgEngine *bus = OvMsgEngine::instance();
    bus->sendMessageTo(1153, std::any(), &window, false);
    ASSERT_TRUE(window.isLoadingVisible());
    EXPECT_EQ(window.loadingDialog()->text(), QStringLiteral("工程文件加载中..."));
    bus->sendMessageTo(1155, QStringLiteral("/shows/a.y4"), &window, false);
    EXPECT_FALSE(facade.calls.contains(QStringLiteral("openProject /shows/a.y4")));
    bus->sendMessageTo(1158, std::any(), &window, false);
    EXPECT_FALSE(window.isLoadingVisible());
    bus->sendMessageTo(1155, QStringLiteral("/shows/a.y4"), &window, false);
    EXPECT_EQ(facade.calls.count(QStringLiteral("openProject /shows/a.y4")), 1);

    bus->sendMessageTo(1709, std::any(), &window, false);
    EXPECT_TRUE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BatchReplacing")));
    EXPECT_EQ(window.loadingDialog()->text(), QStringLiteral("批量预案生成中..."));
    bus->sendMessageTo(1710, std::any(), &window, false);
    EXPECT_FALSE(OvConfiger::instance()->getConfigBool(QStringLiteral("RT_BatchReplacing")));
    EXPECT_FALSE(window.isLoadingVisible());
    window.hide();
}

TEST_F(MainWindowTest, MenuCommandsToggleSettingsAndSwitchRoles)
{
    OrvaneWindow window;
    QSignalSpy unhandled(&window, &OrvaneWindow::menuCommandUnhandled);
    OvConfiger *settings = OvConfiger::instance();
    struct Network : OvStationRelations
    {
        Network() { install(this); }
        ~Network() override { install(nullptr); }
    };
    {
        Network network;  // frame sync is the station network's switch
        settings->setConfigValue(QStringLiteral("FrameSynchro"), false);
        EXPECT_TRUE(window.execMenuCommand(2374));
        EXPECT_TRUE(settings->getConfigBool(QStringLiteral("FrameSynchro")));
        window.execMenuCommand(2374);
        EXPECT_FALSE(settings->getConfigBool(QStringLiteral("FrameSynchro")));
    }
    // Without the role's settings dialog the switch is refused: the role
    // stays and the status bar says why.
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    for (int id : {2337, 2335}) {
        window.execMenuCommand(id);
        EXPECT_EQ(settings->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 0) << id;
        EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(id)) << id;
    }
    // Backup mode needs nothing more.
    window.execMenuCommand(2336);
    EXPECT_EQ(settings->getConfigInt(QStringLiteral("OrvaneDeviceRole")), 4);
    settings->setConfigValue(QStringLiteral("OrvaneDeviceRole"), 0);
    EXPECT_TRUE(window.execMenuCommand(263));   // packing needs the project subsystem
    EXPECT_EQ(window.statusMessageLabel()->text(), OrvaneWindow::missingPartOf(263));
    EXPECT_EQ(unhandled.count(), 0);
}

TEST_F(MainWindowTest, InitializeRestoresASavedGeometryAndShowsTheStartPage)
{
    OvConfiger *settings = OvConfiger::instance();
    settings->setConfigValue(QStringLiteral("AutoLoadProject"), false);
    // Within the test screen (800 x 600) and above the window's minimum.
    settings->setConfigValue(QStringLiteral("WindowGeometry"), QStringLiteral("10,0,780,600"));
    OrvaneWindow window;
    window.initialize();
    QApplication::processEvents();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(10, 0, 780, 600));
    EXPECT_EQ(window.pageStack()->currentWidget(), window.startPage());
    EXPECT_NE(window.loadingDialog(), nullptr);
    window.saveWindowGeometry();
    EXPECT_EQ(OvWindowGeometry::parse(settings->getConfigVariant(QStringLiteral("WindowGeometry")).toString()).size(),
              QSize(780, 600));
    window.hide();
    settings->setConfigValue(QStringLiteral("WindowGeometry"), QString());
}

TEST_F(MainWindowTest, AWindowDraggedOffTheDesktopComesBackToTheCorner)
{
    OrvaneWindow window;
    window.resize(1300, 700);
    window.show();
    QApplication::processEvents();
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    window.move(desktop.right() - 100, 30);   // partly on screen: stays
    QApplication::processEvents();
    EXPECT_EQ(window.x(), desktop.right() - 100);
    window.move(desktop.right() + 50, 30);    // entirely off: back to the corner
    QApplication::processEvents();
    EXPECT_EQ(window.pos(), QPoint(0, 0));
    window.hide();
}

namespace {
class MessageLog : public QObject
{
public:
    QList<int> ids;

protected:
    void customEvent(QEvent *event) override { ids.append(int(event->type())); }
};
}

TEST_F(MainWindowTest, StationFooterButtonsPostTheirMessages)
{
    // The window answers with the settings and slave dialogs, which would
    // wait for the operator; only the messages are looked at here.
    QList<int> opened;
    struct Restore
    {
        OvWindowServices kept = OvWindowServices::shared();
        ~Restore() { OvWindowServices::shared() = kept; }
    } restore;
    OvWindowServices::shared().showSystemSettings = [&opened](int) { opened << 2402; };
    OvWindowServices::shared().selectStations = [&opened](int, const QString &) { opened << 2403; };
    OrvaneWindow window;
    auto *footer = qobject_cast<OvHostCustomStatusWidget *>(child<QWidget>(&window, "widget_masterClientManage"));
    ASSERT_NE(footer, nullptr);
    MessageLog log;
    OvMsgEngine::instance()->subscribe(&log, 2402);
    OvMsgEngine::instance()->subscribe(&log, 2403);
    footer->settingsConnectButton()->click();
    footer->manageButton()->click();
    EXPECT_TRUE(OvTest::turnEventsUntil([&] { return log.ids.size() == 2 && opened.size() == 2; }, 5000));
    EXPECT_EQ(log.ids, (QList<int>{2402, 2403}));
    EXPECT_EQ(opened, (QList<int>{2402, 2403}));
    OvMsgEngine::instance()->unsubscribe(&log, 2402);
    OvMsgEngine::instance()->unsubscribe(&log, 2403);
}

TEST_F(MainWindowTest, ToolBarIsFilledByTheInstalledBuilderAndMinimisingHidesTheStatusPanel)
{
    OvToolBar::installBuilder([](QToolBar *bar) { bar->addAction(QStringLiteral("one")); });
    OrvaneWindow window;
    OvToolBar::installBuilder(nullptr);
    EXPECT_EQ(child<QToolBar>(&window, "toolBar")->actions().size(), 1);
    OrvaneWindow bare;
    EXPECT_TRUE(child<QToolBar>(&bare, "toolBar")->actions().isEmpty());

    window.resize(1300, 700);
    window.show();
    window.showStatusPanel();
    OvFrameDialog *panel = window.statusPanelDialog();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->isVisible());
    window.onMiniSize();
    EXPECT_FALSE(panel->isVisible());
    window.hide();
}

TEST_F(MainWindowTest, WithoutAWorkPageTheStartPageStays)
{
    OrvaneWindow window;
    window.placeWorkPage();   // no host: no work page
    EXPECT_EQ(window.workPage(), nullptr);
    window.switchPage(OrvaneWindow::StartPage);
    window.switchPage(OrvaneWindow::WorkPage);
    EXPECT_EQ(window.pageStack()->count(), 1);
    EXPECT_EQ(window.pageStack()->currentWidget(), window.startPage());
    // The title bar still follows the requested mode.
    EXPECT_TRUE(window.caption()->menuButton(QStringLiteral("btnCanvarsMenu"))->isEnabled());
}

TEST_F(MainWindowTest, NetworkStatusButtonOnlyForControlEndAndMaster)
{
    OvShellCaptionState &state = OvShellCaptionState::shared();
    for (int role : {0, 1, 2, 4, 8, 16}) {
        state.stationRole = [role] { return role; };
        OrvaneWindow window;
        EXPECT_EQ(child<QWidget>(&window, "btn_networkStatusPanel")->isVisibleTo(&window), role == 1 || role == 2)
            << role;
    }
    state.stationRole = nullptr;
}

TEST(MachineUsage, VideoMemoryComesFromACardNotItsConnectors)
{
    QTemporaryDir proc, sys;
    writeFile(sys.filePath("class/drm/card0-DP-1/device/mem_info_vram_used"), "1\n");
    writeFile(sys.filePath("class/drm/card0-DP-1/device/mem_info_vram_total"), "2\n");
    OvMachineUsageReader reader(proc.path(), sys.path());
    EXPECT_EQ(reader.read().videoMemoryLoad, -1);
    writeFile(sys.filePath("class/drm/card12/device/mem_info_vram_used"), "300\n");
    writeFile(sys.filePath("class/drm/card12/device/mem_info_vram_total"), "1000\n");
    EXPECT_EQ(reader.read().videoMemoryLoad, 30);
}

TEST_F(MainWindowTest, FileMenuListsTheRecentProjectsOfTheStartPage)
{
    OvStartPageSource source;
    OvStartPageSource::install(&source);
    source.setRecentProjects(recentRecords(QStringLiteral("/shows"), 8));
    OrvaneWindow window;
    std::unique_ptr<OvDynamicMenu> menu(
        OvMenuManager::instance()->buildCaptionMenu(0, window.caption()->functionsForKind(0)));
    ASSERT_TRUE(menu);
    ASSERT_NE(menu->actionOf(282), nullptr);
    EXPECT_EQ(menu->actionOf(277)->text(), QStringLiteral("/shows/p0.y4"));
    EXPECT_EQ(menu->actionOf(282)->text(), QStringLiteral("/shows/p5.y4"));
    EXPECT_EQ(menu->actionOf(283), nullptr);
    source.setRecentProjects({});
    menu.reset(OvMenuManager::instance()->buildCaptionMenu(0, window.caption()->functionsForKind(0)));
    EXPECT_EQ(menu->actionOf(277), nullptr);
    EXPECT_NE(menu->actionOf(276), nullptr);   // the sub-menu stays, empty
    OvStartPageSource::install(nullptr);
}
