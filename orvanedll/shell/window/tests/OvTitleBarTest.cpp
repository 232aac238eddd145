// The title bar: the built menus with their predicates, the work page's
// window and time-line menus, where a menu opens, and the bus messages that
// change the bar.
#include "shell/window/OvCaptionWidget.h"
#include "shell/OvShellCaptionState.h"

#include "menus/OvCaptionState.h"
#include "menus/OvDynamicMenu.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfigLocations.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
struct ClosedProjectState : OvCaptionState
{
    bool isProjectOpen() const override { return false; }
    int currentTabGroupType() const override { return -1; }
    bool hasStationRelation(int) const override { return false; }
    int stationRoleValue() const override { return 8; }
    int displayTopology() const override { return 1; }
};

// Stands in for the host's work page with its window-menu operations.
class FakePlayPage : public QWidget
{
    Q_OBJECT
public:
    FakePlayPage() { setObjectName(QStringLiteral("PlayPageWidget")); }
    QList<int> ran;
    Q_INVOKABLE bool isWindowMenuEnabled(int id) { return id != 514; }
    Q_INVOKABLE bool isWindowMenuVisible(int id) { return id != 518; }
    Q_INVOKABLE bool isWindowMenuChecked(int id) { return id == 513; }
    Q_INVOKABLE bool runWindowMenu(int id) { ran.append(id); return true; }
    Q_INVOKABLE bool isTimeLineMenuEnabled(int) { return true; }
    Q_INVOKABLE bool isTimeLineMenuVisible(int) { return true; }
    Q_INVOKABLE bool isTimeLineMenuChecked(int) { return false; }
    Q_INVOKABLE bool runTimeLineMenu(int id) { ran.append(-id); return true; }
};

struct TitleBarFixture : ::testing::Test
{
    QTemporaryDir dir;
    OvConfiger settings{OvConfigLocations::underRoot(dir.path())};
    ClosedProjectState state;
    // The predicates alone: no main window decides which parts are built.
    void SetUp() override { OvShellCaptionState::shared().commandMissingPart = nullptr; }
};

std::unique_ptr<OvDynamicMenu> builtMenu(OvCaptionWidget &caption, int kind)
{
    std::unique_ptr<OvDynamicMenu> menu(OvMenuManager::instance()->buildCaptionMenu(kind, caption.functionsForKind(kind)));
    if (menu)
        menu->refreshItems();
    return menu;
}

// Where the next popup menu opens; closes it.
QPoint positionOfNextPopup(const std::function<void()> &open)
{
    QPoint at(-1, -1);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            at = popup->pos();
            popup->close();
        }
    });
    poll.start(10);
    open();
    return at;
}
}

TEST_F(TitleBarFixture, FileMenuWithoutAProjectEnablesOnlyNewOpenAndQuit)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    auto menu = builtMenu(caption, 0);
    ASSERT_TRUE(menu);
    for (int id : {261, 262, 263, 260})
        EXPECT_FALSE(menu->actionOf(id)->isEnabled()) << id;
    for (int id : {259, 257, 267})
        EXPECT_TRUE(menu->actionOf(id)->isEnabled()) << id;
    EXPECT_EQ(menu->actionOf(257)->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
}

TEST_F(TitleBarFixture, SlaveRoleShowsOnlyTheSlaveEntriesOfTheMultiStationMenu)
{
    settings.setConfigValue(QStringLiteral("OrvaneDeviceRole"), 8);
    settings.setConfigValue(QStringLiteral("FrameSynchro"), false);
    OvCaptionWidget caption(nullptr, &state, &settings);
    auto menu = builtMenu(caption, 3);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->actionOf(2308)->isVisible());
    for (int id : {2307, 2309, 1111, 1112, 1113, 2306, 2310}) {
        QAction *action = menu->actionOf(id);
        EXPECT_TRUE(!action || !action->isVisible()) << id;
    }
    EXPECT_FALSE(menu->actionOf(2375)->isEnabled());
    EXPECT_FALSE(menu->actionOf(2376)->isEnabled());
    EXPECT_TRUE(menu->actionOf(2374)->isEnabled());
}

TEST_F(TitleBarFixture, WindowMenuAsksTheWorkPage)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *caption = new OvCaptionWidget(&window, &state, &settings);
    auto *page = new FakePlayPage();
    layout->addWidget(caption);
    layout->addWidget(page);
    const OvMenuEntryFunctions f = caption->functionsForKind(5);
    EXPECT_TRUE(f.enabled(513));
    EXPECT_FALSE(f.enabled(514));
    EXPECT_FALSE(f.visible(518));
    EXPECT_TRUE(f.marked(513));
    f.fallback(521);
    caption->functionsForKind(6).fallback(7);
    EXPECT_EQ(page->ran, (QList<int>{521, -7}));

    auto menu = builtMenu(*caption, 5);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->actionOf(518), nullptr);   // left out when built
    EXPECT_FALSE(menu->actionOf(514)->isEnabled());

    delete page;   // without the page the answers are all no
    EXPECT_FALSE(f.enabled(513));
}

TEST_F(TitleBarFixture, MenusOpenUnderTheirButtons)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    caption.resize(1300, 44);
    caption.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caption));
    QPushButton *file = caption.menuButton(QStringLiteral("btnFileMenu"));
    const QPoint fileCorner = file->mapToGlobal(QPoint(0, file->height()));
    EXPECT_EQ(positionOfNextPopup([&] { caption.slotOnFileMenu(); }), fileCorner);
    auto *help = caption.findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnHelp"));
    const QPoint helpCorner = help->mapToGlobal(QPoint(0, help->height()));
    const QPoint helpAt = positionOfNextPopup([&] { caption.slotOnHelp(); });
    // The menu may be pushed left to stay on the screen; it never opens
    // left of where it fits nor away from under the button.
    EXPECT_EQ(helpAt.y(), helpCorner.y());
    EXPECT_LE(helpAt.x(), helpCorner.x());
    // No work page: the window menu does not open at all.
    EXPECT_EQ(positionOfNextPopup([&] { caption.slotOnWindowMenu(); }), QPoint(-1, -1));
}

TEST_F(TitleBarFixture, BusMessagesChangeTheBar)
{
    OvCaptionWidget caption(nullptr, &state, &settings);
    OvMsgEngine *bus = OvMsgEngine::instance();
    QPushButton *file = caption.menuButton(QStringLiteral("btnFileMenu"));
    auto *close = caption.findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnClose"));
    bus->sendMessageTo(1620, std::any(), &caption, false);
    EXPECT_FALSE(file->isEnabled());
    EXPECT_FALSE(close->isEnabled());
    bus->sendMessageTo(1621, std::any(), &caption, false);
    EXPECT_TRUE(file->isEnabled());
    EXPECT_TRUE(close->isEnabled());

    QWidget *pad = caption.findChild<QWidget *>(QStringLiteral("padControlWidget"));
    EXPECT_FALSE(pad->isVisibleTo(&caption));
    bus->sendMessageTo(1014, std::any(), &caption, false);
    EXPECT_TRUE(pad->isVisibleTo(&caption));
    bus->sendMessageTo(1016, std::any(), &caption, false);
    EXPECT_FALSE(pad->isVisibleTo(&caption));

    QPushButton *debug = caption.menuButton(QStringLiteral("btnDebug"));
    EXPECT_FALSE(debug->isVisibleTo(&caption));   // "DevelopTool" unset
    bus->sendMessageTo(1634, true, &caption, false);
    EXPECT_TRUE(debug->isVisibleTo(&caption));
    bus->sendMessageTo(1634, false, &caption, false);
    EXPECT_FALSE(debug->isVisibleTo(&caption));

    auto *maxSize = caption.findChild<OvUILIB::OvToolButton *>(QStringLiteral("btnMaxSize"));
    caption.slotWindowStateChanged(Qt::WindowMaximized);
    EXPECT_TRUE(maxSize->property("ovStrip").toString().contains(QLatin1String("quanping")));
    caption.slotWindowStateChanged(Qt::WindowNoState);
    EXPECT_TRUE(maxSize->property("ovStrip").toString().contains(QLatin1String("chuangkouhua")));
    caption.slotWindowStateChanged(Qt::WindowFullScreen);
    EXPECT_TRUE(maxSize->property("ovStrip").toString().contains(QLatin1String("quanping")));
}

#include "OvTitleBarTest.moc"
