// Which docked panel is in front: a press anywhere inside a panel, also in a
// widget the panel made after it was docked, brings it to the front; a press
// in a floating pop-out or outside the layout's panels changes nothing. And
// the smallest free number of a new layout name, and the save's result.
#include "OvFreeLayoutTestSupport.h"

#include "msgbus/OvMsgEngine.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

void press(QWidget* target)
{
    sendMouse(target, QEvent::MouseButtonPress, QPoint(2, 2), Qt::LeftButton, Qt::LeftButton);
    sendMouse(target, QEvent::MouseButtonRelease, QPoint(2, 2), Qt::NoButton, Qt::LeftButton);
}

class FreeLayoutCurrent : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        OvConfiger::instance()->setConfigValue("WindowLayout", QString());
        host.resize(1200, 900);
        layout = new OvFreeLayoutWidget(OvFreeLayoutWidget::RelativeRelayout, &host);
        layout->resize(1000, 800);
        first = layout->addChild("A", new QWidget, placed(0, 0, 0.5, 1), placed(0, 0, 0.5, 1));
        second = layout->addChild("B", new QWidget, placed(0.5, 0, 0.5, 1), placed(0.5, 0, 0.5, 1));
        layout->initialize();
        host.show();
    }
    QWidget host;
    OvFreeLayoutWidget* layout = nullptr;
    OvFreeLayoutItem* first = nullptr;
    OvFreeLayoutItem* second = nullptr;
};

} // namespace

TEST_F(FreeLayoutCurrent, APressDeepInsideAPanelBringsItToTheFront)
{
    EXPECT_EQ(layout->currentItem(), nullptr);
    // Widgets the panel makes later, nested, are its own too.
    auto* inner = new QWidget(second->findChild<QWidget*>());
    auto* deeper = new QWidget(inner);
    auto* deepest = new QWidget(deeper);
    press(deepest);
    EXPECT_EQ(layout->currentItem(), second);
    press(first);
    EXPECT_EQ(layout->currentItem(), first);
    press(first);   // already in front: stays
    EXPECT_EQ(layout->currentItem(), first);

    // A floating pop-out and a widget beside the layout change nothing.
    OvFreeLayoutItem* floating = layout->addFloatChild("pop", new QWidget, QRectF(0.1, 0.1, 0.3, 0.3));
    floating->setProperty("__freeAttribute", true);
    press(floating);
    EXPECT_EQ(layout->currentItem(), first);
    QWidget beside(&host);
    beside.setGeometry(1000, 0, 200, 200);
    beside.show();
    press(&beside);
    EXPECT_EQ(layout->currentItem(), first);
}

TEST_F(FreeLayoutCurrent, RelativePanelsFollowAResizeAndASameSizeResizeDoesNothing)
{
    EXPECT_EQ(second->geometry(), QRect(500, 0, 500, 800));
    second->move(510, 0);
    layout->resize(1000, 800);
    EXPECT_EQ(second->geometry().x(), 510) << "a resize to the same size does nothing";
    layout->resize(600, 500);
    EXPECT_EQ(second->geometry(), QRect(300, 0, 300, 500));
}

TEST_F(FreeLayoutCurrent, NewNamesTakeTheSmallestFreeNumberAndTheSaveSaysItLanded)
{
    layout->updateLayout("自定义布局1");
    layout->updateLayout("自定义布局3");
    EXPECT_EQ(layout->uniqueName(), "自定义布局2");
    EXPECT_TRUE(OvFreeLayoutWidget::applyWindowLayout(layout->saveToString()));
    EXPECT_EQ(OvConfiger::instance()->value("WindowLayout").toString(), layout->saveToString());
}
