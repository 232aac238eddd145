#include "maskwidget/OvMaskWidget.h"

#include <QApplication>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(OvMaskWidgetTest, FollowsTheParentAdjustedByItsMargins)
{
    QWidget parent;
    parent.resize(200, 100);
    OvMaskWidget mask(QMargins(5, -2, 10, -20), &parent);
    EXPECT_EQ(mask.geometry(), QRect(QPoint(5, -2), QPoint(209, 79)));
    parent.resize(300, 150);
    QResizeEvent resize(QSize(300, 150), QSize(200, 100));
    QApplication::sendEvent(&parent, &resize);
    EXPECT_EQ(mask.geometry(), QRect(QPoint(5, -2), QPoint(309, 129)));
    mask.setMargins(QMargins());
    EXPECT_EQ(mask.geometry(), QRect(0, 0, 300, 150));
}

TEST(OvMaskWidgetTest, ClicksReachTheWidgetsBelow)
{
    QWidget parent;
    parent.resize(200, 100);
    auto *button = new QPushButton(QStringLiteral("below"), &parent);
    button->setGeometry(10, 10, 80, 30);
    auto *mask = new OvMaskWidget(QMargins(), &parent);
    mask->raise();
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_TRUE(mask->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(parent.childAt(QPoint(20, 20)), button);
}

TEST(OvMaskWidgetTest, MaskOnReturnsOneNamedMaskHiddenAndRaised)
{
    QWidget parent;
    auto *inner = new QWidget(&parent);
    OvMaskWidget *first = OvMaskWidget::maskOn(&parent, QStringLiteral("dragLine"));
    first->show();
    auto *sibling = new QWidget(&parent);
    sibling->raise();
    OvMaskWidget *second = OvMaskWidget::maskOn(&parent, QStringLiteral("dragLine"));
    EXPECT_EQ(first, second);
    EXPECT_TRUE(second->isHidden());
    EXPECT_EQ(parent.children().last(), second);  // raised above its siblings
    EXPECT_NE(OvMaskWidget::maskOn(inner, QStringLiteral("other")), first);
}

TEST(OvMaskWidgetTest, PaintsOnlyWhatThePainterDraws)
{
    QWidget parent;
    parent.resize(40, 20);
    OvMaskWidget mask(QMargins(), &parent);
    QImage empty = mask.grab().toImage();
    EXPECT_EQ(qAlpha(empty.pixel(5, 5)), 0);
    mask.maskPainter = [](QPainter &p) { p.fillRect(QRect(0, 0, 10, 10), Qt::red); };
    const QImage painted = mask.grab().toImage();
    EXPECT_EQ(QColor(painted.pixel(5, 5)), QColor(Qt::red));
    EXPECT_EQ(qAlpha(painted.pixel(20, 15)), 0);
}
