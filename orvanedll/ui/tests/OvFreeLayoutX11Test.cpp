// The free layout on a real X display, driven as a user drives it: xdotool
// moves the system pointer and presses its button. The case runs in a child
// of this program on a private Xvfb display; without xdotool it is skipped.
#include "OvFreeLayoutTestSupport.h"
#include "support/OvXvfbChildRun.h"

#include "msgbus/OvMsgEngine.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {

bool xdotool(const QStringList& arguments)
{
    const int code = QProcess::execute(QStringLiteral("xdotool"), arguments);
    QTest::qWait(60);
    return code == 0;
}

QString number(int value)
{
    return QString::number(value);
}

struct Page
{
    std::unique_ptr<OvFreeLayoutWidget> layout;
    OvFreeLayoutItem* a = nullptr;
    OvFreeLayoutItem* b = nullptr;

    Page()
    {
        layout = std::make_unique<OvFreeLayoutWidget>(OvFreeLayoutWidget::RelativeRelayout);
        layout->setWindowFlags(Qt::FramelessWindowHint);
        layout->setGeometry(40, 40, 1000, 700);
        a = layout->addChild("媒体库", new QLabel("A"), placed(0.05, 0.1, 0.3, 0.4), placed(0, 0, 0.5, 1));
        b = layout->addChild("属性", new QLabel("B"), placed(0.5, 0.1, 0.3, 0.4), placed(0.5, 0, 0.5, 1));
        layout->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(layout.get()));
        layout->initialize();
        QTest::qWait(200);
    }
    QImage picture() const { return layout->grab().toImage(); }
};

TEST(FreeLayoutOnX11, DraggedPanelDocksBesideAnotherAndComesBackAfterRestart)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool";
    const OvXvfbChildResult run =
        runChildOnXvfb(QStringLiteral("FreeLayoutOnX11.DISABLED_OnDisplay"), 1280, 800, QProcessEnvironment());
    ASSERT_TRUE(run.started) << qPrintable(run.output);
    EXPECT_TRUE(run.passed) << qPrintable(run.output);
}

TEST(FreeLayoutOnX11, DISABLED_OnDisplay)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    useTemporarySettings();
    OvConfiger::instance()->setConfigValue("WindowLayout", QString());
    QImage before;
    {
        Page page;
        const QPoint grip = page.a->mapToGlobal(QPoint(60, 12));
        // Drop A so its right edge is 5 px short of B's left and 5 px lower.
        const int dx = page.b->geometry().left() - 6 - page.a->geometry().right();
        ASSERT_TRUE(xdotool({"mousemove", number(grip.x()), number(grip.y())}));
        ASSERT_TRUE(xdotool({"mousedown", "1"}));
        for (int step = 1; step <= 10; ++step)
            xdotool({"mousemove", number(grip.x() + dx * step / 10), number(grip.y() + 5 * step / 10)});
        ASSERT_TRUE(xdotool({"mouseup", "1"}));
        EXPECT_EQ(page.a->geometry().right(), page.b->geometry().left() - 1);
        EXPECT_EQ(page.a->geometry().top(), page.b->geometry().top());

        // After the release the pointer goes where it is sent, also outside.
        ASSERT_TRUE(xdotool({"mousemove", "5", "5"}));
        EXPECT_EQ(QCursor::pos(), QPoint(5, 5));

        page.layout->updateLayout("自定义布局1");
        page.layout->updateLayout("实时布局");
        // The current panel's highlight is not part of a layout.
        page.layout->setCurrentItem(nullptr);
        QTest::qWait(100);
        before = page.picture();
        before.save(QDir::temp().filePath("free-layout-before.png"));
    }
    Page again;
    const QImage after = again.picture();
    after.save(QDir::temp().filePath("free-layout-after.png"));
    EXPECT_EQ(again.layout->layoutNames(), QStringList{"自定义布局1"});
    EXPECT_TRUE(after == before);

    // The work mode switch applies the pre-edit layout.
    OvConfiger::instance()->setConfigValue("ChangeLayout", true);
    OvConfiger::instance()->setConfigValue("RealMode", false);
    OvMsgEngine::instance()->sendMessage(1107, false, false);
    EXPECT_EQ(again.a->geometry(), QRect(0, 0, 500, 700));
}

}  // namespace
