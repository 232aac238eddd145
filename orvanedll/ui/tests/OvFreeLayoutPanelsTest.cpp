// The free layout's panels as the host program reaches them, and the drag
// lines that live inside its docked items.
#include "OvFreeLayoutTestSupport.h"
#include "ui/OvFreeLayoutExports.h"

#include "dragline/OvDragLine.h"
#include "maskwidget/OvMaskWidget.h"

#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

bool panelOpen(QWidget* item)
{
    bool open = false;
    EXPECT_TRUE(QMetaObject::invokeMethod(item, "isVisible", Q_RETURN_ARG(bool, open)));
    return open;
}

// The host links nothing of the library: it makes the layout through the
// exported function and adds, shows and hides panels through the meta object
// (its Window menu's panel entries).
TEST(FreeLayoutPanels, HostOpensAndClosesAPanelThroughTheMetaObject)
{
    useTemporarySettings();
    std::unique_ptr<QWidget> layout(OvCreateFreeLayoutWidget(OvFreeLayoutWidget::RelativeRelayout, nullptr));
    QWidget* media = nullptr;
    QWidget* stage = nullptr;
    ASSERT_TRUE(QMetaObject::invokeMethod(layout.get(), "addPanel", Q_RETURN_ARG(QWidget*, media),
                                          Q_ARG(QString, "媒体库"), Q_ARG(QWidget*, new QLabel("A")),
                                          Q_ARG(QRectF, QRectF(0, 0, 0.5, 1)), Q_ARG(bool, true),
                                          Q_ARG(QRectF, QRectF(0, 0, 0.5, 1)), Q_ARG(bool, true)));
    ASSERT_TRUE(QMetaObject::invokeMethod(layout.get(), "addPanel", Q_RETURN_ARG(QWidget*, stage),
                                          Q_ARG(QString, "舞台"), Q_ARG(QWidget*, new QLabel("B")),
                                          Q_ARG(QRectF, QRectF(0.5, 0, 0.5, 1)), Q_ARG(bool, true),
                                          Q_ARG(QRectF, QRectF(0.5, 0, 0.5, 1)), Q_ARG(bool, true)));
    ASSERT_TRUE(QMetaObject::invokeMethod(layout.get(), "initialize"));
    layout->show();
    ASSERT_TRUE(media && stage);
    EXPECT_TRUE(panelOpen(media));

    auto* item = qobject_cast<OvFreeLayoutItem*>(media);
    ASSERT_NE(item, nullptr);
    QSignalSpy changes(item, &OvFreeLayoutItem::visibleChanged);
    ASSERT_TRUE(QMetaObject::invokeMethod(media, "setVisible1", Q_ARG(bool, false)));
    EXPECT_FALSE(panelOpen(media));
    EXPECT_TRUE(media->isHidden());
    EXPECT_TRUE(panelOpen(stage));
    // The closed panel is stored closed: the first byte of its layout entry.
    const QByteArray buffer = static_cast<OvFreeLayoutWidget*>(layout.get())->toBuffer();
    ASSERT_EQ(buffer.size(), 2 * 34);
    EXPECT_EQ(buffer.at(0), 0);
    EXPECT_EQ(buffer.at(34), 1);

    ASSERT_TRUE(QMetaObject::invokeMethod(media, "setVisible1", Q_ARG(bool, true)));
    EXPECT_TRUE(panelOpen(media));
    EXPECT_FALSE(media->isHidden());
    ASSERT_EQ(changes.count(), 2);
    EXPECT_FALSE(changes.at(0).at(0).toBool());
    EXPECT_TRUE(changes.at(1).at(0).toBool());
}

// A panel whose content splits its rows with a drag line: the guide is drawn
// on the docked item's own overlay, the press makes the item current, and the
// release reports the distance dragged.
class DragLineInPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        layout = std::make_unique<OvFreeLayoutWidget>(OvFreeLayoutWidget::RelativeRelayout);
        layout->resize(1000, 800);
        other = layout->addChild("媒体库", new QLabel("A"), placed(0, 0, 0.4, 1), placed(0, 0, 0.4, 1));
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        rows->addWidget(new QLabel("upper"));
        line = new OvHorizontalDragLine(content);
        rows->addWidget(line);
        rows->addWidget(new QLabel("lower"));
        panel = layout->addChild("时间线", content, placed(0.5, 0, 0.5, 1), placed(0.5, 0, 0.5, 1));
        layout->initialize();
        layout->show();
        layout->setCurrentItem(other);
        QCoreApplication::processEvents();
    }

    OvMaskWidget* guide() const { return panel->findChild<OvMaskWidget*>(QStringLiteral("dragLine")); }

    std::unique_ptr<OvFreeLayoutWidget> layout;
    OvFreeLayoutItem* other = nullptr;
    OvFreeLayoutItem* panel = nullptr;
    OvDragLine* line = nullptr;
};

TEST_F(DragLineInPanel, DragShowsTheGuideOnTheItemAndReportsTheDistance)
{
    ASSERT_TRUE(line->isVisible());
    ASSERT_NE(guide(), nullptr);
    EXPECT_EQ(guide(), line->guideOverlay());
    EXPECT_EQ(guide()->parentWidget(), panel);
    EXPECT_FALSE(guide()->isVisible());
    EXPECT_EQ(layout->currentItem(), other);

    QSignalSpy drags(line, &OvDragLine::dragDown);
    const QPoint grip(line->width() / 2, 2);
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, grip);
    EXPECT_EQ(layout->currentItem(), panel);
    // A widget move from QTest only sets the cursor here; send the move itself.
    sendMouse(line, QEvent::MouseMove, grip + QPoint(0, 37), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(guide()->isVisible());
    EXPECT_EQ(guide()->geometry(), panel->rect());

    // The guide is the line's copy moved by the drag, on the item's overlay.
    QImage painted(panel->size(), QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    {
        QPainter painter(&painted);
        line->paintGuide(painter);
    }
    const QPoint lineOnItem = line->mapTo(panel, QPoint(line->width() / 2, 1));
    EXPECT_EQ(qAlpha(painted.pixel(lineOnItem + QPoint(0, 37))), 150);
    EXPECT_EQ(qAlpha(painted.pixel(lineOnItem)), 0);

    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, grip + QPoint(0, 37));
    QCoreApplication::processEvents();
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags.at(0).at(0).toInt(), 37);
    EXPECT_FALSE(guide()->isVisible());
    // The line never moves by itself, nor does its item.
    EXPECT_EQ(panel->geometry(), QRect(500, 0, 500, 800));
}

TEST_F(DragLineInPanel, ClosedPanelKeepsItsLineQuietUntilShownAgain)
{
    QSignalSpy drags(line, &OvDragLine::dragDown);
    panel->setVisible1(false);
    EXPECT_FALSE(line->isVisible());
    panel->setVisible1(true);
    ASSERT_TRUE(line->isVisible());
    // Shown again, the line still finds the same overlay on its item.
    EXPECT_EQ(line->guideOverlay(), guide());
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, QPoint(5, 2));
    sendMouse(line, QEvent::MouseMove, QPoint(5, -20), Qt::LeftButton);
    QTest::mouseRelease(line, Qt::LeftButton, Qt::NoModifier, QPoint(5, -20));
    QCoreApplication::processEvents();
    ASSERT_EQ(drags.count(), 1);
    EXPECT_EQ(drags.at(0).at(0).toInt(), -22);
}

} // namespace
