// The kit's views over the fake kit, loaded into this process from a folder
// laid out as beside the runner. The Qt engine's pages are stubs here.
#include "StubWebViews.h"
#include "browserkit/OvBrowserKit.h"
#include "runner/BrowserFrameHeader.h"
#include "runner/OvBrowserRunner.h"
#include "runner/WebView_VIPMini.h"
#include "support/OvWaitUntil.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUuid>
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace webviewvipminitest {

using OvTest::turnEventsUntil;

// The fake kit's test entries.
struct FakeKit
{
    explicit FakeKit(const QString &library)
    {
        handle = dlopen(QFile::encodeName(library).constData(), RTLD_NOW | RTLD_NOLOAD);
        paint = reinterpret_cast<decltype(paint)>(dlsym(handle, "fakeKitPaint"));
        openWindow = reinterpret_cast<decltype(openWindow)>(dlsym(handle, "fakeKitOpenWindow"));
        allows = reinterpret_cast<decltype(allows)>(dlsym(handle, "fakeKitAllowsNavigation"));
        debug = reinterpret_cast<decltype(debug)>(dlsym(handle, "fakeKitDebug"));
        locks = reinterpret_cast<decltype(locks)>(dlsym(handle, "fakeKitLocks"));
    }
    void *handle = nullptr;
    void (*paint)(void *, int, int, int, int, unsigned) = nullptr;
    void *(*openWindow)(void *, int, const char *) = nullptr;
    int (*allows)(void *, int, const char *) = nullptr;
    const char *(*debug)(void *) = nullptr;
    int (*locks)(void *) = nullptr;
};

class KitViews : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        QFile::copy(QStringLiteral(OV_FAKE_KIT_WHOLE), folder->filePath(QLatin1String(OvBrowserKit::libraryName)));
        QDir(folder->path()).mkdir(QLatin1String(OvBrowserKit::engineFolderName));
        loaded = loadBrowserKitFrom(folder->path());
        kitCreator = webViewCreators()[WebView_VIPMini::viewTypeNumber];
    }
    void SetUp() override
    {
        ASSERT_TRUE(loaded);
        browserKitAvailable() = true;
        // Qt engine pages are stubs; type 2 is the kit's.
        webViewCreators()[2] = kitCreator;
        tabs.setPageSize(QSize(320, 200));
        tabs.setDefaultViewType(2);
    }
    void TearDown() override { browserKitAvailable() = false; }
    static void TearDownTestSuite() { browserKitAvailable() = false; }

    WebView_VIPMini *kitTab(const QString &address)
    {
        auto *view = qobject_cast<WebView_VIPMini *>(tabs.createTab());
        QSignalSpy finished(&tabs, &TabWidget::loadFinished);
        view->load(address);
        turnEventsUntil([&] { return finished.count() > 0; }, 5000);
        return view;
    }
    FakeKit kit{folder->filePath(QLatin1String(OvBrowserKit::libraryName))};

    static inline QTemporaryDir *folder = nullptr;
    static inline bool loaded = false;
    static inline WebViewCreator kitCreator;
    StubWebViews stubs;
    TabWidget tabs;
};

TEST_F(KitViews, AKitPageShowsItsTitleFollowedByTheKitsNameOnItsTab)
{
    WebView_VIPMini *view = kitTab(QStringLiteral("kit://page?title=Hello"));
    EXPECT_EQ(2, view->viewType());
    EXPECT_EQ(QStringLiteral("HelloChrome"), tabs.tabText(0));
    EXPECT_EQ(QStringLiteral("Hello"), view->title());
    for (int action : {0, 1, 2, 3})
        EXPECT_TRUE(view->isActionEnabled(action)) << action;
    tabs.showDevTools();
    EXPECT_STREQ("showDevTools", kit.debug(view->kitView()));
    EXPECT_EQ(1, kit.allows(view->kitView(), 3, "kit://elsewhere"));
}

TEST_F(KitViews, OnlyTheCurrentKitViewTurnsPaintsIntoChangedRectangles)
{
    WebView_VIPMini *background = kitTab(QStringLiteral("kit://a"));
    WebView_VIPMini *current = kitTab(QStringLiteral("kit://b"));
    ASSERT_EQ(current, tabs.currentView());
    QSignalSpy updates(&tabs, &TabWidget::viewUpdate);
    kit.paint(background->kitView(), 0, 0, 50, 50, 0xff00ff00);
    EXPECT_EQ(0, updates.count()) << "a background tab's paint";
    // A rectangle reaching past the kit's picture is white beyond it.
    kit.paint(current->kitView(), 300, 20, 40, 30, 0xffff0000);
    ASSERT_EQ(1, updates.count());
    EXPECT_EQ(300, updates[0][0].toInt());
    EXPECT_EQ(20, updates[0][1].toInt());
    const QImage changed = updates[0][2].value<QImage>();
    ASSERT_EQ(QSize(40, 30), changed.size());
    EXPECT_EQ(qRgb(0xff, 0, 0), changed.pixel(0, 0));
    EXPECT_EQ(qRgb(0xff, 0, 0), changed.pixel(19, 29));
    EXPECT_EQ(qRgb(0xff, 0xff, 0xff), changed.pixel(20, 0));
    // One wholly inside is the kit's pixels.
    kit.paint(current->kitView(), 10, 150, 30, 20, 0xff0000ff);
    ASSERT_EQ(2, updates.count());
    EXPECT_EQ(10, updates[1][0].toInt());
    EXPECT_EQ(150, updates[1][1].toInt());
    const QImage inside = updates[1][2].value<QImage>();
    ASSERT_EQ(QSize(30, 20), inside.size());
    EXPECT_EQ(qRgb(0, 0, 0xff), inside.pixel(0, 0));
    EXPECT_EQ(qRgb(0, 0, 0xff), inside.pixel(29, 19));

    QImage whole(320, 200, QImage::Format_ARGB32);
    current->renderTo(whole.bits());
    EXPECT_EQ(qRgb(0xff, 0, 0), whole.pixel(310, 25));
    EXPECT_EQ(qRgb(0xff, 0xff, 0xff), whole.pixel(10, 10));
    EXPECT_EQ(0, kit.locks(current->kitView())) << "its picture is unlocked again";
}

TEST_F(KitViews, NewWindowsOfLinksAndScriptsBecomeCurrentTabsAndOthersOpenNothing)
{
    WebView_VIPMini *opener = kitTab(QStringLiteral("kit://opener"));
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        const int before = tabs.count();
        const QString address = QStringLiteral("kit://window%1").arg(type);
        void *opened = kit.openWindow(opener->kitView(), type, address.toUtf8().constData());
        const bool tab = type == 0 || type == 5;
        EXPECT_EQ(tab, opened != nullptr);
        EXPECT_EQ(before + (tab ? 1 : 0), tabs.count());
        if (!tab)
            continue;
        auto *view = qobject_cast<WebView_VIPMini *>(tabs.currentView());
        ASSERT_NE(nullptr, view);
        EXPECT_EQ(opened, view->kitView());
        EXPECT_TRUE(turnEventsUntil([&] { return view->url() == address; }, 5000));
        tabs.setCurrentWidget(opener);
    }
}

TEST_F(KitViews, AFinishedLoadIsToldByItsResultAndBringsThePageIcon)
{
    const struct
    {
        const char *address;
        bool success;
        const char *urlAfter;
        bool icon;
    } cases[] = {
        {"kit://ok?color=336699", true, "kit://ok?color=336699", true},
        {"kit://ended?result=1", false, "", true},
        {"kit://failed?result=2", false, "kit://failed?result=2", true},
        {"kit://noicon", true, "kit://noicon", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address);
        auto *view = qobject_cast<WebView_VIPMini *>(tabs.createTab());
        QSignalSpy finished(&tabs, &TabWidget::loadFinished);
        view->load(QString::fromLatin1(c.address));
        ASSERT_TRUE(turnEventsUntil([&] { return finished.count() > 0; }, 5000));
        EXPECT_EQ(c.success, finished[0][0].toBool());
        turnEventsUntil([] { return false; }, 100);
        EXPECT_EQ(QString::fromLatin1(c.urlAfter), view->url());
        EXPECT_EQ(c.icon, !tabs.tabIcon(tabs.indexOf(view)).isNull());
    }
    auto *blue = qobject_cast<WebView_VIPMini *>(tabs.widget(0));
    EXPECT_EQ(qRgb(0x33, 0x66, 0x99), blue->icon().pixmap(16, 16).toImage().pixel(8, 8));
}

TEST_F(KitViews, TheRunnerOffersTheKitAndChromeReopensThePageInAKitView)
{
    BrowserParams params;
    params.pageSize = QSize(320, 200);
    params.viewRect = QRect(0, 0, 640, 400);
    params.addresses = QStringList{QStringLiteral("kit://page?color=336699")};
    params.currentAddress = params.addresses.first();
    params.memoryKey = QUuid::createUuid().toString();
    params.hidden = true;
    OvBrowserRunner runner(params);
    auto *choice = runner.findChild<QComboBox *>(QStringLiteral("defaultMode"));
    ASSERT_NE(nullptr, choice);
    EXPECT_FALSE(choice->isHidden());
    ASSERT_EQ(1, runner.tabs()->currentView()->viewType());

    choice->setCurrentIndex(1);
    ASSERT_EQ(1, runner.tabs()->count());
    WebView *view = runner.tabs()->currentView();
    ASSERT_EQ(2, view->viewType());
    EXPECT_TRUE(turnEventsUntil([&] { return view->url() == params.currentAddress; }, 5000));
    // The page's paint reaches the frame memory marked as the kit's.
    OvBrowserFrames &frames = runner.frames();
    ASSERT_TRUE(frames.isReady()) << frames.error().toStdString();
    EXPECT_TRUE(turnEventsUntil([&] {
        // Taken as the main program takes them.
        for (int index : {0, 1}) {
            uchar *buffer = frames.buffer(index);
            const BrowserFrameHeader header = BrowserFrameHeader::read(buffer);
            const uchar *pixel = BrowserFrameHeader::pixels(buffer) + (100 * 320 + 160) * 4;
            if (header.consumed == 0 && header.kitView == 1 && pixel[0] == 0x99 && pixel[1] == 0x66 && pixel[2] == 0x33)
                return true;
            BrowserFrameHeader::setConsumed(buffer, true);
        }
        return false;
    }, 5000)) << "no kit frame of the page";
    EXPECT_TRUE(runner.currentParams().secondEngine);
}

} // namespace webviewvipminitest
