#include "dialogs/OvLoadingDlg.h"
#include "support/OvWaitUntil.h"

#include <QApplication>
#include <QLabel>
#include <QMovie>
#include <gtest/gtest.h>

namespace {

TEST(OvLoadingDlg, CoversTheMainWindowWhereItIsNow)
{
    QWidget main;
    main.setGeometry(50, 60, 700, 500);
    main.show();
    OvLoadingDlg loading(&main);
    EXPECT_FALSE(loading.isVisible());
    EXPECT_EQ(loading.text(), QStringLiteral("工程文件加载中..."));
    loading.showLoading();
    EXPECT_TRUE(loading.isVisible());
    EXPECT_EQ(loading.geometry(), main.frameGeometry());

    loading.hideLoading();
    main.setGeometry(120, 80, 640, 420);
    loading.showLoading();
    EXPECT_EQ(loading.geometry(), main.frameGeometry());
}

TEST(OvLoadingDlg, AnimationPausesWhileHiddenAndResumes)
{
    QWidget main;
    main.show();
    OvLoadingDlg loading(&main);
    QMovie *movie = loading.animation();
    ASSERT_TRUE(movie->isValid());
    EXPECT_EQ(movie->state(), QMovie::Running);
    loading.showLoading();
    OvTest::turnEventsUntil([movie] { return movie->currentFrameNumber() >= 3; }, 5000);
    ASSERT_GE(movie->currentFrameNumber(), 3);
    loading.hideLoading();
    EXPECT_EQ(movie->state(), QMovie::Paused);
    const int stoppedAt = movie->currentFrameNumber();
    // Events for 300 ms (the frames come from the movie's timer).
    OvTest::turnEventsUntil([] { return false; }, 300);
    EXPECT_EQ(movie->currentFrameNumber(), stoppedAt); // no frames while hidden
    loading.showLoading();
    EXPECT_EQ(movie->state(), QMovie::Running);
    EXPECT_EQ(movie->currentFrameNumber(), stoppedAt);
}

TEST(OvLoadingDlg, TextChangesAtOnceAndStays)
{
    QWidget main;
    main.show();
    OvLoadingDlg loading(&main);
    loading.showLoading();
    loading.setText(QStringLiteral("批量%1生成中...").arg(QStringLiteral("预案")));
    EXPECT_EQ(loading.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("批量预案生成中..."));
    loading.hideLoading();
    loading.showLoading();
    EXPECT_EQ(loading.text(), QStringLiteral("批量预案生成中..."));
}

TEST(OvLoadingDlg, VeilAndPanel)
{
    QWidget main;
    main.setGeometry(0, 0, 800, 560);
    main.show();
    OvLoadingDlg loading(&main);
    loading.showLoading();
    QApplication::processEvents();
    const QImage image = loading.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QColor veil = image.pixelColor(5, 5);
    EXPECT_EQ(veil.alpha(), 100);
    EXPECT_EQ(veil.red() + veil.green() + veil.blue(), 0);
    QWidget *panel = loading.findChild<QWidget *>(QStringLiteral("frame"));
    const QRect r(panel->mapTo(&loading, QPoint(0, 0)), panel->size());
    EXPECT_EQ(r.width(), 300);
    EXPECT_EQ(r.center().x() / 10, QPoint(400, 0).x() / 10); // centred
    const QColor border = image.pixelColor(r.left(), r.center().y());
    EXPECT_EQ(border, QColor("#2687fe"));
    const QColor inside = image.pixelColor(r.left() + 10, r.top() + 10);
    EXPECT_EQ(inside, QColor(0, 0, 0));
}

} // namespace
