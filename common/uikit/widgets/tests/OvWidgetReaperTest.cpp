// The widget reaper: widgets handed over are hidden at once and deleted a
// slice per turn of the event loop, in order; a parent deleted first takes
// its child along without a second deletion; a shared widget goes with its
// last share; and a quit deletes whatever still waits.
#include "widgets/OvWidgetReaper.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using OvUILIB::OvWidgetReaper;

namespace {

struct ReaperTest : ::testing::Test
{
    void SetUp() override
    {
        reaper = OvWidgetReaper::instance();
        ASSERT_TRUE(reaper);
        reaper->finishAll();
        savedSlice = OvWidgetReaper::sliceSize;
        savedBudget = OvWidgetReaper::sliceBudgetMs;
        // Slices bounded by count alone: the budget would cut them on a
        // loaded machine, and the counts below would not hold.
        OvWidgetReaper::sliceBudgetMs = 1 << 30;
    }
    void TearDown() override
    {
        reaper->finishAll();
        OvWidgetReaper::sliceSize = savedSlice;
        OvWidgetReaper::sliceBudgetMs = savedBudget;
    }
    static int alive(const QList<QPointer<QWidget>> &widgets)
    {
        return int(std::count_if(widgets.begin(), widgets.end(), [](const QPointer<QWidget> &w) { return !w.isNull(); }));
    }
    // Turns the event loop until the reaper has nothing left, at most
    // `turns` times; the turns it took.
    int turnUntilDone(int turns)
    {
        int taken = 0;
        while (reaper->pending() > 0 && taken < turns) {
            QCoreApplication::processEvents();
            ++taken;
        }
        return taken;
    }

    OvWidgetReaper *reaper = nullptr;
    int savedSlice = 0;
    int savedBudget = 0;
};

} // namespace

TEST_F(ReaperTest, WidgetsHideAtOnceAndGoASliceATurnInTheOrderGiven)
{
    OvWidgetReaper::sliceSize = 10;
    QWidget window;
    QList<QWidget *> handed;
    QList<QPointer<QWidget>> watched;
    for (int i = 0; i < 35; ++i) {
        auto *child = new QWidget(&window);
        handed << child;
        watched << child;
    }
    window.show();
    reaper->reap(handed);
    EXPECT_EQ(alive(watched), 35) << "nothing is deleted in the call";
    EXPECT_EQ(reaper->pending(), 35);
    for (QWidget *widget : handed)
        EXPECT_FALSE(widget->isVisible());
    QCoreApplication::processEvents();
    ASSERT_EQ(alive(watched), 25) << "one slice in one turn";
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(watched.at(i).isNull()) << "the first handed go first: " << i;
    EXPECT_EQ(turnUntilDone(10), 3) << "a slice a turn for the rest";
    EXPECT_EQ(alive(watched), 0);
}

TEST_F(ReaperTest, AParentDeletedBeforeItsChildsTurnTakesItAlongOnce)
{
    OvWidgetReaper::sliceSize = 1;
    QPointer<QWidget> parent = new QWidget;
    QPointer<QWidget> first = new QWidget(parent);
    QPointer<QWidget> second = new QWidget(parent);
    QPointer<QWidget> outside = new QWidget;
    reaper->reap({first, second, outside});
    delete parent.data();
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_LE(turnUntilDone(10), 3);
    EXPECT_EQ(reaper->pending(), 0);
    EXPECT_TRUE(outside.isNull());
}

TEST_F(ReaperTest, ASharedWidgetGoesWithItsLastShare)
{
    OvWidgetReaper::sliceSize = 64;
    QWidget holder;
    auto *raw = new QWidget(&holder);
    QPointer<QWidget> watched(raw);
    const auto guardedDelete = [guard = QPointer<QWidget>(raw)](QWidget *) { delete guard.data(); };
    std::shared_ptr<QWidget> kept(raw, guardedDelete);
    reaper->reap(QList<std::shared_ptr<QWidget>>{kept});
    turnUntilDone(5);
    EXPECT_EQ(reaper->pending(), 0);
    EXPECT_FALSE(watched.isNull()) << "another share still holds it";
    EXPECT_FALSE(watched->isVisible());
    kept.reset();
    EXPECT_TRUE(watched.isNull());

    // A share whose widget its parent deleted first ends without a second
    // deletion.
    auto *second = new QWidget(&holder);
    std::shared_ptr<QWidget> share(second, [guard = QPointer<QWidget>(second)](QWidget *) { delete guard.data(); });
    reaper->reap(QList<std::shared_ptr<QWidget>>{std::move(share)});
    delete second;
    turnUntilDone(5);
    EXPECT_EQ(reaper->pending(), 0);
}

TEST_F(ReaperTest, AWidgetsDeletionMayHandTheReaperMore)
{
    OvWidgetReaper::sliceSize = 64;
    QPointer<QWidget> late = new QWidget;
    auto *first = new QWidget;
    QObject::connect(first, &QObject::destroyed, [this, late] { reaper->reap({late.data()}); });
    reaper->reap({first});
    turnUntilDone(5);
    EXPECT_TRUE(late.isNull());
    EXPECT_EQ(reaper->pending(), 0);
}

// Quitting while widgets wait deletes them as the event loop ends, while
// the application still stands; the slices alone could not have in the one
// turn the loop ran.
TEST_F(ReaperTest, AQuitDeletesWhatStillWaits)
{
    OvWidgetReaper::sliceSize = 1;
    QList<QWidget *> handed;
    QList<QPointer<QWidget>> watched;
    for (int i = 0; i < 200; ++i) {
        auto *widget = new QWidget;
        handed << widget;
        watched << widget;
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    reaper->reap(handed);
    QCoreApplication::exec();
    EXPECT_EQ(alive(watched), 0);
    EXPECT_EQ(reaper->pending(), 0);
}
