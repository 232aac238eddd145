#include "StubWebViews.h"

#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTabBar>
#include <gtest/gtest.h>

namespace tabwidgettest {

class TabWidgetTest : public ::testing::Test
{
protected:

    StubView *stub(int index) { return static_cast<StubView *>(tabs.viewAt(index)); }
    QStringList urls() { return tabs.tabUrls(); }
    void openThree()
    {
        for (const char *address : {"A", "B", "C"})
            tabs.createTab()->load(QString::fromLatin1(address));
    }

    StubWebViews stubs;
    TabWidget tabs;
};

TEST_F(TabWidgetTest, ClosingTheOnlyTabLeavesANewEmptyTab)
{
    QPointer<WebView> first = tabs.createTab();
    first->load("A");
    tabs.closeTab(0);
    ASSERT_EQ(1, tabs.count());
    EXPECT_EQ(QStringLiteral("新建标签"), tabs.tabText(0));
    EXPECT_EQ(QString(), tabs.currentUrl());
    EXPECT_EQ(1, tabs.currentView()->viewType());
    EXPECT_FALSE(first.isNull()) << "deleted only once back in the event loop";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

TEST_F(TabWidgetTest, CloseOthersLeavesExactlyTheChosenTab)
{
    for (int keep = 0; keep < 3; ++keep) {
        SCOPED_TRACE(keep);
        while (tabs.count() > 0)
            tabs.removeCurrentTab();
        openThree();
        const QString kept = urls().at(keep);
        QMetaObject::invokeMethod(&tabs, "closeOtherTabs", Q_ARG(int, keep));
        EXPECT_EQ(QStringList{kept}, urls());
    }
}

TEST_F(TabWidgetTest, NextAndPreviousWrapAround)
{
    openThree();
    tabs.setCurrentIndex(2);
    tabs.nextTab();
    EXPECT_EQ(0, tabs.currentIndex());
    tabs.previousTab();
    EXPECT_EQ(2, tabs.currentIndex());
}

TEST_F(TabWidgetTest, CloseButtonsOnlyWithMoreThanOneTab)
{
    tabs.createTab();
    EXPECT_FALSE(tabs.tabBar()->tabsClosable());
    tabs.createTab();
    EXPECT_TRUE(tabs.tabBar()->tabsClosable());
    tabs.closeTab(1);
    EXPECT_FALSE(tabs.tabBar()->tabsClosable());
}

QStringList entries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

TEST_F(TabWidgetTest, TheContextMenuFollowsWhereItOpens)
{
    tabs.resize(600, 300);
    tabs.show();
    tabs.createTab();
    const QPoint onTab = tabs.tabBar()->tabRect(0).center();
    const QPoint empty(tabs.tabBar()->width() - 2, tabs.tabBar()->height() / 2);

    std::unique_ptr<QMenu> blank(tabs.contextMenuAt(empty));
    EXPECT_EQ((QStringList{"添加新标签页(&T)", "-", "重新加载所有标签页"}), entries(blank.get()));
    std::unique_ptr<QMenu> single(tabs.contextMenuAt(onTab));
    EXPECT_EQ((QStringList{"添加新标签页(&T)", "克隆标签页", "-", "重新加载", "重新加载所有标签页"}),
              entries(single.get()));
    tabs.createTab();
    std::unique_ptr<QMenu> two(tabs.contextMenuAt(onTab));
    EXPECT_EQ((QStringList{"添加新标签页(&T)", "克隆标签页", "-", "关闭标签页(&C)", "关闭其他标签页(&O)", "-",
                           "重新加载", "重新加载所有标签页"}),
              entries(two.get()));
}

TEST_F(TabWidgetTest, SwitchingTabsReportsButRemovingTheCurrentOneDoesNot)
{
    openThree();
    QSignalSpy changed(&tabs, &TabWidget::currentViewChanged);
    QSignalSpy finished(&tabs, &TabWidget::loadFinished);
    tabs.setCurrentIndex(0);
    ASSERT_EQ(1, changed.count());
    EXPECT_EQ(tabs.viewAt(0), changed.at(0).at(0).value<WebView *>());
    ASSERT_EQ(1, finished.count());
    EXPECT_TRUE(finished.at(0).at(0).toBool());

    tabs.removeCurrentTab();
    EXPECT_EQ(1, changed.count());
    EXPECT_EQ(1, finished.count());
    EXPECT_EQ((QStringList{"B", "C"}), urls());
}

TEST_F(TabWidgetTest, ReportsOfABackgroundViewChangeOnlyItsTab)
{
    openThree();
    tabs.setCurrentIndex(2);
    QSignalSpy titles(&tabs, &TabWidget::titleChanged);
    QSignalSpy addresses(&tabs, &TabWidget::urlChanged);
    tabs.setViewTitle(tabs.viewAt(0), "Background");
    tabs.setViewUrl(tabs.viewAt(0), "http://background/");
    EXPECT_EQ(QStringLiteral("Background"), tabs.tabText(0));
    EXPECT_EQ(QStringLiteral("Background"), tabs.tabToolTip(0));
    EXPECT_EQ(QStringLiteral("http://background/"), tabs.tabBar()->tabData(0).toString());
    EXPECT_EQ(0, titles.count());
    EXPECT_EQ(0, addresses.count());
    tabs.setViewTitle(tabs.viewAt(2), "Front");
    EXPECT_EQ(1, titles.count());
}

TEST_F(TabWidgetTest, ViewTypesWithoutAnEngineGetTheQtOne)
{
    EXPECT_EQ(1, tabs.newTab(9)->viewType());
    EXPECT_EQ(1, tabs.newTab(5)->viewType());
    EXPECT_EQ(2, tabs.newTab(2)->viewType());
    // A clone takes the default type, not the cloned view's.
    tabs.viewAt(2)->load("http://kit/");
    QMetaObject::invokeMethod(&tabs, "cloneTab", Q_ARG(int, 2));
    EXPECT_EQ(1, tabs.currentView()->viewType());
    EXPECT_EQ(QStringLiteral("http://kit/"), tabs.currentUrl());
}

TEST_F(TabWidgetTest, FillFrameWritesTheWholeFrameHeaderAndThePage)
{
    tabs.setPageSize(QSize(4, 2));
    tabs.createTab();
    std::vector<uchar> frame(28 + 4 * 2 * 4, 0xEE);
    frame[0] = 1;
    stub(0)->watchedFrame = frame.data();
    tabs.fillFrame(frame.data());
    EXPECT_EQ(1, stub(0)->consumedWhileDrawn) << "the frame is new only once the page is in it";
    EXPECT_EQ(0, frame[0]);
    EXPECT_EQ(1, frame[1]);
    EXPECT_EQ(0xEE, frame[2]) << "the kit byte is the window's";
    EXPECT_EQ(4, frame[4]);
    EXPECT_EQ(2, frame[8]);
    EXPECT_EQ(4, frame[20]);
    EXPECT_EQ(2, frame[24]);
    EXPECT_EQ(0x5A, frame[28]);
    EXPECT_EQ(0x5A, frame.back());
    EXPECT_EQ(QSize(4, 2), stub(0)->page);
}

} // namespace tabwidgettest
