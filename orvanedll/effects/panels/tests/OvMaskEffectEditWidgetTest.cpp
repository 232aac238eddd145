// The mask editor of the cover effect: the polygon its area makes and keeps,
// the mouse and the Delete key on its vertices, the coordinate and count
// fields, the file row, what it paints, how often a drag announces a change,
// and the pointer confinement of a vertex drag on a real X server.
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"

#include "effects/OvMaskImageFile.h"
#include "screen/OvPointerGrab.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvXvfbChildRun.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace MaskEditorCases {

using MaskEffectEditWidget_::OvMaskEffectEditWidget;
using MaskEffectEditWidget_::RenderArea;

void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at.toPoint()), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, const QPointF &at) { sendMouse(widget, QEvent::MouseButtonPress, at); }
void moveTo(QWidget *widget, const QPointF &at) { sendMouse(widget, QEvent::MouseMove, at); }
void release(QWidget *widget, const QPointF &at) { sendMouse(widget, QEvent::MouseButtonRelease, at); }

// An area of the size whose polygon was made at that size.
void regenerateAt(RenderArea &area, const QSize &size, int count)
{
    area.resize(size);
    area.setPointNumber(count == 3 ? 4 : 3);
    area.setPointNumber(count);
}

void expectNear(const QVector<QPointF> &actual, const QVector<QPointF> &expected, double tolerance)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x(), expected[i].x(), tolerance) << "vertex " << i;
        EXPECT_NEAR(actual[i].y(), expected[i].y(), tolerance) << "vertex " << i;
    }
}

// The editor laid out with a known area size: 200 x 100 pixels for 1920 x
// 1080 logically.
struct EditorTest : ::testing::Test
{
    void SetUp() override
    {
        editor.resize(420, 240);
        editor.show();
        area()->setFixedSize(200, 100);
        QApplication::processEvents();
        ASSERT_EQ(area()->size(), QSize(200, 100));
    }
    RenderArea *area() const { return editor.renderArea(); }
    const MaskEffectEditWidget_::OvMaskEffectEditForm &form() const { return editor.form(); }
    QPointF at(int vertex) const { return area()->vertices().at(vertex); }

    OvMaskEffectEditWidget editor;
};

TEST(MaskRenderArea, SixVerticesOn200x100LieOnTheCircleClampedSixPixelsInside)
{
    RenderArea area;
    regenerateAt(area, QSize(200, 100), 6);
    // c = (100, 50), r = 100, angles -30, 30, 90, 150, 210, 270 degrees.
    expectNear(area.vertices(), {{150, 94}, {50, 94}, {6, 50}, {50, 6}, {150, 6}, {194, 50}}, 1e-9);
    EXPECT_EQ(area.pointNumber(), 6);
    EXPECT_EQ(area.currentPoint(), -1);
}

TEST(MaskRenderArea, ResizingKeepsEveryVertexWhereItIsLogically)
{
    RenderArea area;
    area.resize(200, 100);
    const QVector<QPointF> logical{{100, 80}, {1800, 200}, {960, 1000}, {33.5, 777.25}};
    area.setPoints(QSize(1920, 1080), logical);
    expectNear(area.vertices(), {{100 / 9.6, 80 / 10.8}, {187.5, 200 / 10.8}, {100, 1000 / 10.8}, {33.5 / 9.6, 777.25 / 10.8}},
               1e-3);
    for (const QSize size : {QSize(333, 77), QSize(1920, 1080), QSize(50, 400)}) {
        area.resize(size);
        expectNear(area.points(), logical, 0.05);
    }
}

TEST(MaskRenderArea, ACountOutside3To40IsClamped)
{
    RenderArea area;
    const std::pair<int, int> cases[] = {{50, 40}, {40, 40}, {2, 3}, {-1, 3}, {7, 7}};
    for (const auto &[asked, held] : cases) {
        area.setPointNumber(asked);
        EXPECT_EQ(area.pointNumber(), held) << asked;
        EXPECT_EQ(area.vertices().size(), held) << asked;
    }
}

TEST_F(EditorTest, APressSelectsAVertexWithinFourPixelsButNotFive)
{
    QSignalSpy changed(area(), &RenderArea::currentPointChanged);
    const QPointF vertex = at(2);  // (6, 50), far from the others
    const std::pair<QPointF, int> cases[] = {{vertex + QPointF(4, 0), 2}, {vertex + QPointF(5, 0), -1},
                                             {vertex + QPointF(0, -4), 2}, {vertex + QPointF(3, 3), 2},
                                             {vertex + QPointF(4, 3), -1}};
    for (const auto &[where, selected] : cases) {
        press(area(), where);
        release(area(), where);
        EXPECT_EQ(area()->currentPoint(), selected) << where.x() << "," << where.y();
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.takeLast().at(0).toInt(), selected);
    }
}

TEST_F(EditorTest, AMoveOfAtMost25PixelsIsAClickAndAnyLongerDragsTheVertex)
{
    QSignalSpy clicks(area(), &RenderArea::clicked);
    const QPointF start = at(2);
    const QVector<QPointF> before = area()->vertices();
    // 25 Manhattan: a click, nothing moves.
    press(area(), start);
    moveTo(area(), start + QPointF(15, 10));
    release(area(), start + QPointF(15, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(area()->vertices(), before);
    // 26: a drag, the vertex follows the pointer, no click.
    press(area(), start);
    moveTo(area(), start + QPointF(16, 10));
    release(area(), start + QPointF(16, 10));
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(at(2), start + QPointF(16, 10));
    // Once dragging, the vertex follows every move, even back near the press.
    press(area(), at(2));
    const QPointF second = at(2);
    moveTo(area(), second + QPointF(30, 0));
    moveTo(area(), second + QPointF(2, 1));
    release(area(), second + QPointF(2, 1));
    EXPECT_EQ(at(2), second + QPointF(2, 1));
}

TEST_F(EditorTest, DeleteRemovesTheCurrentVertexDownToThreeAndClearsTheFields)
{
    editor.activateWindow();
    QApplication::setActiveWindow(&editor);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    editor.setPointCount(4);
    QSignalSpy removed(area(), &RenderArea::pointRemoved);
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    const QVector<QPointF> before = area()->vertices();
    press(area(), at(1));
    release(area(), at(1));
    area()->setFocus();
    EXPECT_FALSE(form().lineEdit_xAxis->text().isEmpty()) << "the selection is shown";
    QTest::keyClick(area(), Qt::Key_Delete);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(area()->vertices(), (QVector<QPointF>{before[0], before[2], before[3]}));
    EXPECT_EQ(area()->currentPoint(), -1);
    EXPECT_TRUE(form().lineEdit_xAxis->text().isEmpty());
    EXPECT_TRUE(form().lineEdit_yAxis->text().isEmpty());
    EXPECT_EQ(form().spinBox_pointNum->value(), 3);
    EXPECT_EQ(announced.count(), 1);
    // A triangle keeps its three.
    press(area(), at(0));
    release(area(), at(0));
    QTest::keyClick(area(), Qt::Key_Delete);
    EXPECT_EQ(removed.count(), 1);
    EXPECT_EQ(area()->pointNumber(), 3);
}

TEST_F(EditorTest, SetPointCountClampsTheSpinBoxAndTheAreaAlike)
{
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    const std::pair<int, int> cases[] = {{50, 40}, {8, 8}, {1, 3}};
    for (const auto &[asked, held] : cases) {
        editor.setPointCount(asked);
        EXPECT_EQ(form().spinBox_pointNum->value(), held) << asked;
        EXPECT_EQ(area()->pointNumber(), held) << asked;
    }
    EXPECT_EQ(announced.count(), 3) << "each new count is announced by the spin box";
}

TEST_F(EditorTest, SelectingAVertexShowsItsRoundedCoordinatesAndMovesNothing)
{
    const QVector<QPointF> logical{{100.4, 50.6}, {1500, 100}, {900, 1000}};
    area()->setPoints(QSize(1920, 1080), logical);
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    form().lineEdit_xAxis->setText(QStringLiteral("7"));
    press(area(), at(0));
    release(area(), at(0));
    EXPECT_EQ(form().lineEdit_xAxis->text(), QStringLiteral("100"));
    EXPECT_EQ(form().lineEdit_yAxis->text(), QStringLiteral("51"));
    expectNear(area()->points(), logical, 0.01);
    EXPECT_EQ(announced.count(), 0);
}

TEST_F(EditorTest, ATypedCoordinateAppliesWhenTheFieldIsConfirmedNotPerKeystroke)
{
    area()->setPoints(QSize(1920, 1080), {{100, 50}, {1500, 100}, {900, 1000}});
    press(area(), at(1));
    release(area(), at(1));
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    QLineEdit *x = form().lineEdit_xAxis;
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, QStringLiteral("192"));
    EXPECT_EQ(announced.count(), 0) << "typing alone moves nothing";
    EXPECT_NEAR(area()->points().at(1).x(), 1500, 0.01);
    QTest::keyClick(x, Qt::Key_Return);
    EXPECT_EQ(announced.count(), 1);
    EXPECT_NEAR(area()->points().at(1).x(), 192, 0.05);
    EXPECT_NEAR(area()->points().at(1).y(), 100, 0.05) << "y stays";
    // Leaving the field unchanged announces nothing more; y typed applies y.
    QLineEdit *y = form().lineEdit_yAxis;
    y->setFocus();
    EXPECT_EQ(announced.count(), 1);
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("2000"));
    QTest::keyClick(y, Qt::Key_Enter);
    EXPECT_EQ(announced.count(), 1) << "beyond 1080 the field does not confirm";
    EXPECT_NEAR(area()->points().at(1).y(), 100, 0.05);
    y->selectAll();
    QTest::keyClicks(y, QStringLiteral("200"));
    QTest::keyClick(y, Qt::Key_Enter);
    EXPECT_EQ(announced.count(), 2);
    EXPECT_NEAR(area()->points().at(1).y(), 200, 0.05);
}

TEST_F(EditorTest, ADragAnnouncesAtMostOncePerFrameAndOnceMoreOnTheRelease)
{
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    const QPointF start = at(2);
    press(area(), start);
    // Twenty moves in one turn of the event loop, as a fast pointer gives.
    for (int step = 1; step <= 20; ++step)
        moveTo(area(), start + QPointF(30 + step * 3, step));
    EXPECT_EQ(announced.count(), 1) << "the first step at once, the rest wait for the frame";
    release(area(), start + QPointF(90, 20));
    EXPECT_EQ(announced.count(), 2) << "the last position on the release";
    expectNear({at(2)}, {start + QPointF(90, 20)}, 1e-9);
    QTest::qWait(3 * OvMaskEffectEditWidget::dragAnnounceMs);
    EXPECT_EQ(announced.count(), 2) << "nothing left over after the drag";
    // Moves a frame apart are each announced.
    press(area(), at(2));
    const QPointF second = at(2);
    for (int step = 1; step <= 3; ++step) {
        moveTo(area(), second + QPointF(-30 - step, 0));
        QTest::qWait(2 * OvMaskEffectEditWidget::dragAnnounceMs);
    }
    release(area(), second + QPointF(-33, 0));
    EXPECT_EQ(announced.count(), 5);
}

TEST_F(EditorTest, WithoutAnX11DisplayAVertexDragConfinesNothing)
{
    press(area(), at(2));
    moveTo(area(), at(2) + QPointF(40, 0));
    EXPECT_FALSE(area()->isPointerConfined());
    EXPECT_FALSE(OvPointerGrab::isConfined());
    release(area(), at(2));
}

TEST_F(EditorTest, ThePictureShowsTheCheckerInsideThePolygonAndTheFillOutside)
{
    area()->setPoints(QSize(1920, 1080), {{480, 270}, {1440, 270}, {1440, 810}, {480, 810}});
    auto pixelAt = [this](const QImage &shot, int x, int y) { return QColor(shot.pixel(x, y)); };
    for (const bool reversed : {false, true}) {
        area()->setReversed(reversed);
        const QImage shot = area()->grab().toImage();
        ASSERT_EQ(shot.size(), QSize(200, 100));
        const QColor white(255, 255, 255), light(230, 230, 230), black(0, 0, 0);
        // Inside: (70, 40) and (90, 40) lie in different checker squares.
        const QColor insideA = pixelAt(shot, 70, 40);
        const QColor insideB = pixelAt(shot, 90, 40);
        const QColor outside = pixelAt(shot, 10, 90);
        const QColor outsideTop = pixelAt(shot, 190, 5);
        if (!reversed) {
            EXPECT_EQ(insideA, light) << "checker square (64..79, 32..47)";
            EXPECT_EQ(insideB, white);
            EXPECT_EQ(outside, black);
            EXPECT_EQ(outsideTop, black);
        } else {
            EXPECT_EQ(insideA, black);
            EXPECT_EQ(insideB, black);
            EXPECT_TRUE(outside == white || outside == light) << outside.name().toStdString();
            EXPECT_TRUE(outsideTop == white || outsideTop == light) << outsideTop.name().toStdString();
        }
    }
    // The outline is green.
    const QImage shot = area()->grab().toImage();
    const QColor edge(shot.pixel(100, 25));
    EXPECT_GT(edge.green() - edge.red(), 50) << "the outline on the top edge";
}

TEST_F(EditorTest, TheFileRowTakesAPictureFromTheProjectsFoldersAndRefusesOneOutside)
{
    QTemporaryDir project;
    QTemporaryDir elsewhere;
    QImage picture(64, 32, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 128));
    const QString inside = project.filePath(QStringLiteral("mask.png"));
    const QString outside = elsewhere.filePath(QStringLiteral("mask.png"));
    ASSERT_TRUE(picture.save(inside) && picture.save(outside));
    setMaskFileFolders({project.path()});
    editor.setImageMode(true);
    EXPECT_TRUE(form().frame_selectMaskFile->isVisible());
    EXPECT_FALSE(form().frame_maskVertexInfo->isVisible());
    QSignalSpy announced(&editor, &OvMaskEffectEditWidget::maskDataChangedSignal);
    QStringList titles;
    auto choose = [&titles](const QString &path) {
        return [&titles, path](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            ASSERT_TRUE(files);
            titles << files->windowTitle() << files->nameFilters().join(QLatin1Char(';'));
            files->setDirectory(QFileInfo(path).absolutePath());
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
            QMetaObject::invokeMethod(files, "accept");
        };
    };
    OvDialogAutoAnswer answers;
    answers.run(choose(outside)).run(choose(inside)).pressKey(Qt::Key_Escape);

    form().button_selectMaskFile->click();
    EXPECT_TRUE(form().lineEdit_maskFilePath->text().isEmpty()) << "a file outside is not taken";
    EXPECT_TRUE(form().label_maskFileRefused->isVisible()) << "and the row says so";
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(area()->maskImage().isNull());

    form().button_selectMaskFile->click();
    EXPECT_EQ(QFileInfo(editor.maskFilePath()).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
    EXPECT_FALSE(form().label_maskFileRefused->isVisible());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(area()->maskImage().size(), QSize(64, 32));

    form().button_selectMaskFile->click();  // cancelled
    EXPECT_EQ(announced.count(), 1);
    EXPECT_EQ(QFileInfo(editor.maskFilePath()).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
    EXPECT_EQ(answers.timedOut(), 0);
    ASSERT_GE(titles.size(), 2);
    EXPECT_EQ(titles[0], QStringLiteral("选择遮罩文件"));
    EXPECT_EQ(titles[1], QStringLiteral("PNG(*.png)"));
    setMaskFileFolders({});
}

// On a real X server: the pointer is confined while a vertex is dragged and
// free again after the release, the focus loss, the hiding or the end of
// the editor, whichever comes first.
TEST(MaskEditorOnX11, DISABLED_TheConfinementOfAVertexDragEndsOnEveryWayTheDragCanEnd)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    enum End { Release, FocusLoss, Hide, Destruction };
    for (const End end : {Release, FocusLoss, Hide, Destruction}) {
        auto editor = std::make_unique<OvMaskEffectEditWidget>();
        editor->resize(420, 240);
        editor->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        RenderArea *area = editor->renderArea();
        area->setFocus();
        const QPointF vertex = area->vertices().at(2);
        press(area, vertex);
        ASSERT_TRUE(OvPointerGrab::isConfined()) << end;
        const QRect screenArea(area->mapToGlobal(QPoint(0, 0)), area->size());
        EXPECT_TRUE(OvPointerGrab::confinedTo().contains(screenArea)) << end;
        switch (end) {
        case Release: release(area, vertex); break;
        case FocusLoss: editor->form().lineEdit_xAxis->setFocus(); break;
        case Hide: editor->hide(); break;
        case Destruction: editor.reset(); break;
        }
        QApplication::processEvents();
        EXPECT_FALSE(OvPointerGrab::isConfined()) << end;
    }
}

TEST(MaskEditorOnX11, AVertexDragConfinesThePointerUntilTheDragEnds)
{
    const OvXvfbChildResult run = runChildOnXvfb(
        QStringLiteral("MaskEditorOnX11.DISABLED_TheConfinementOfAVertexDragEndsOnEveryWayTheDragCanEnd"), 1024, 768,
        QProcessEnvironment());
    if (!run.started)
        GTEST_SKIP() << "no Xvfb: " << run.output.toStdString();
    EXPECT_TRUE(run.passed) << run.output.toStdString();
}

} // namespace MaskEditorCases
