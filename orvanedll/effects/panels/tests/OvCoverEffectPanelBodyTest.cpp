// The cover panel on the program-file page: the shape it writes into the
// bound file's record for each choice of its combo box, the reverse button
// bound and unbound, the mask editor it shows and fills, the mask file it
// takes or refuses, and what the real player core draws of a placed clip
// under the chosen polygon, dragged with the mouse.
#include "EffectFrameTestSupport.h"

#include "effects/OvCoverShape.h"
#include "effects/OvMaskImageFile.h"
#include "effects/panels/OvCoverEffectPanelBody.h"
#include "effects/panels/OvMaskEffectEditForm.h"
#include "effects/panels/OvMaskEffectEditWidget.h"
#include "effects/panels/OvMaskEffectRenderArea.h"

#include "support/OvCoreCanvas.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvPointerDrag.h"
#include "support/OvWaitUntil.h"
#include "support/OvXvfbChildRun.h"
#include "ui/OvComboBox.h"
#include "widgets/OvToolButton.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPolygonF>
#include <QSignalSpy>
#include <QSpinBox>

namespace CoverPanelCases {

using namespace EffectFrameTest;
using MaskEffectEditWidget_::RenderArea;

void sendMouse(QWidget *widget, QEvent::Type type, const QPointF &at)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at.toPoint()),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// A drag of the vertex by `by` widget pixels, as the mouse gives it.
void dragVertex(RenderArea *area, int vertex, const QPointF &by)
{
    const QPointF from = area->vertices().at(vertex);
    sendMouse(area, QEvent::MouseButtonPress, from);
    for (int step = 1; step <= 8; ++step)
        sendMouse(area, QEvent::MouseMove, from + by * step / 8.0);
    sendMouse(area, QEvent::MouseButtonRelease, from + by);
}

TEST(CoverPanelUnbound, ReverseChangesOnlyTheListAndAShapeOnlyTheEditorsVisibility)
{
    const EffectRows rows;
    std::unique_ptr<OvEffectPanelBody> made(createEffectPanelBody(2));
    auto *body = dynamic_cast<OvCoverEffectPanelBody *>(made.get());
    ASSERT_TRUE(body);
    body->setParams(OvEffectPanelBase::defaultEffectParams(2));
    body->show();
    QSignalSpy changed(body, &OvEffectPanelBody::paramChanged);
    body->reverseButton()->click();
    EXPECT_TRUE(body->getParams().at(0).value.toBool()) << "the list takes the reverse";
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    EXPECT_TRUE(body->maskEditor()->isVisible());
    body->coverMode()->setCurrentIndex(6);
    EXPECT_FALSE(body->maskEditor()->isVisible());
    EXPECT_EQ(changed.count(), 0) << "unbound, nothing is announced";
}

TEST(CoverPanelUnbound, TheComboHoldsTheElevenShapesInKindOrder)
{
    const EffectRows rows;
    OvCoverEffectPanelBody body;
    const QStringList texts{"花", "菱形", "三角形", "六边形", "椭圆形", "五角星", "心形", "圆角矩形", "圆形", "自定义形状", "自定义图层"};
    ASSERT_EQ(body.coverMode()->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(body.coverMode()->itemText(i), texts[i]);
        EXPECT_EQ(body.coverMode()->itemIcon(i).isNull(), i >= 9) << i << ": the nine built-in shapes have icons";
    }
}

struct CoverPanelTest : FrameTest
{
    void SetUp() override
    {
        FrameTest::SetUp();
        if (!player)
            return;
        clip = clipWith(2);
        frame = frameOf(2);
        ASSERT_TRUE(frame);
        body = dynamic_cast<OvCoverEffectPanelBody *>(frame->body());
        ASSERT_TRUE(body) << "the cover type has its panel";
    }
    CoverShape &shape() { return clip->record().coverShape; }
    RenderArea *area() const { return body->maskEditor()->renderArea(); }

    OvProgramFileItem *clip = nullptr;
    OvEffectPanelBase *frame = nullptr;
    OvCoverEffectPanelBody *body = nullptr;
};

TEST_F(CoverPanelTest, ChoosingTheCustomShapeWritesThePolygonIn1920x1080AndEmitsOnce)
{
    QSignalSpy changed(body, &OvEffectPanelBody::paramChanged);
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    turn();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_EQ(shape().kind, int(CoverShape::Polygon));
    EXPECT_EQ(shape().size, QSize(1920, 1080));
    EXPECT_EQ(shape().points.size(), 6);
    EXPECT_FALSE(shape().reverse);
    EXPECT_TRUE(body->maskEditor()->isVisible());
    EXPECT_TRUE(body->maskEditor()->form().frame_maskVertexInfo->isVisible()) << "polygon mode";
    EXPECT_FALSE(area()->isMaskFileMode());
    // Every point lies in the logical space, whatever the area's size.
    for (const QPointF &point : shape().points)
        EXPECT_TRUE(QRectF(0, 0, 1920, 1080).contains(point)) << point.x() << "," << point.y();

    // A drag in the editor writes the moved polygon again.
    const QVector<QPointF> before = shape().points;
    dragVertex(area(), 2, QPointF(40, 0));
    turn();
    EXPECT_EQ(shape().points.size(), 6);
    EXPECT_GT(shape().points.at(2).x(), before.at(2).x() + 100) << "40 pixels of a narrow area are many logical ones";
    EXPECT_EQ(shape().points.at(0), before.at(0));
    EXPECT_GE(types(takeSent()).size(), 1);
}

TEST_F(CoverPanelTest, ChoosingTheHeartWritesKind7WithoutPointsAndHidesTheEditor)
{
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    turn();
    takeSent();
    QSignalSpy changed(body, &OvEffectPanelBody::paramChanged);
    body->coverMode()->setCurrentIndex(6);
    turn();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shape().kind, int(CoverShape::Heart));
    EXPECT_TRUE(shape().points.isEmpty());
    EXPECT_FALSE(shape().size.isValid());
    EXPECT_TRUE(shape().picturePath.isEmpty());
    EXPECT_FALSE(body->maskEditor()->isVisible());
    // An edit the editor reports while the kind is neither 10 nor 11 is not
    // the file's shape.
    body->maskEditor()->setPointCount(9);
    turn();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(shape().kind, int(CoverShape::Heart));
}

TEST_F(CoverPanelTest, ReverseOnABoundPanelGoesIntoTheListTheShapeAndTheEffect)
{
    body->coverMode()->setCurrentIndex(2);
    turn();
    takeSent();
    body->reverseButton()->click();
    turn();
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_TRUE(shape().reverse);
    EXPECT_EQ(shape().kind, int(CoverShape::Triangle));
    ASSERT_TRUE(effectOf(clip, 2));
    EXPECT_TRUE(effectOf(clip, 2)->getParams().at(0).value.toBool()) << "the effect is reversed";
    EXPECT_TRUE(body->reverseButton()->isChecked()) << "the page's refresh agrees";
}

TEST_F(CoverPanelTest, AFileWithAMaskPictureShowsTheEditorInFileModeAndWritesNothingBack)
{
    shape().kind = CoverShape::PictureFile;
    shape().picturePath = QStringLiteral("/nowhere/mask.png");
    shape().reverse = true;
    const CoverShape stored = shape();
    QSignalSpy changed(body, &OvEffectPanelBody::paramChanged);
    frame->setParams(frame->params());
    turn();
    EXPECT_EQ(body->coverMode()->currentIndex(), OvCoverEffectPanelBody::CustomLayerIndex);
    EXPECT_TRUE(body->maskEditor()->isVisible());
    EXPECT_TRUE(area()->isMaskFileMode());
    EXPECT_TRUE(body->maskEditor()->form().frame_selectMaskFile->isVisible());
    EXPECT_EQ(body->maskEditor()->maskFilePath(), QStringLiteral("/nowhere/mask.png"));
    EXPECT_TRUE(area()->isReversed());
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(takeSent().isEmpty());
    EXPECT_EQ(shape(), stored);
}

TEST_F(CoverPanelTest, AStoredPolygonIsShownInTheEditorAndAKindWithoutItemChoosesNone)
{
    shape().kind = CoverShape::Polygon;
    shape().size = QSize(1920, 1080);
    shape().points = {{100, 100}, {1800, 100}, {1800, 1000}, {960, 540}, {100, 1000}};
    frame->setParams(frame->params());
    EXPECT_EQ(body->coverMode()->currentIndex(), OvCoverEffectPanelBody::CustomShapeIndex);
    EXPECT_EQ(body->maskEditor()->form().spinBox_pointNum->value(), 5);
    const QVector<QPointF> shown = area()->points();
    ASSERT_EQ(shown.size(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_LT(QLineF(shown[i], shape().points[i]).length(), 0.1) << i;
    shape().kind = CoverShape::NoPicture;
    frame->setParams(frame->params());
    EXPECT_EQ(body->coverMode()->currentIndex(), -1);
    EXPECT_FALSE(body->maskEditor()->isVisible());
    EXPECT_TRUE(takeSent().isEmpty());
}

TEST_F(CoverPanelTest, TheCustomLayerTakesAMaskFileFromTheProjectsFoldersAndRefusesOthers)
{
    const QTemporaryDir elsewhere;
    QImage mask(80, 45, QImage::Format_ARGB32);
    mask.fill(QColor(0, 0, 0, 255));
    const QString inside = dir.filePath(QStringLiteral("mask.png"));
    const QString outside = elsewhere.filePath(QStringLiteral("mask.png"));
    ASSERT_TRUE(mask.save(inside) && mask.save(outside));
    setMaskFileFolders({dir.path()});
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomLayerIndex);
    turn();
    EXPECT_EQ(shape().kind, int(CoverShape::PictureFile));
    EXPECT_TRUE(shape().picturePath.isEmpty());
    takeSent();
    auto choose = [](const QString &path) {
        return [path](QWidget *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            if (!files)
                return;
            files->setDirectory(QFileInfo(path).absolutePath());
            files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))->setText(QFileInfo(path).fileName());
            QMetaObject::invokeMethod(files, "accept");
        };
    };
    OvDialogAutoAnswer answers;
    answers.run(choose(outside)).run(choose(inside));
    const auto &form = body->maskEditor()->form();
    form.button_selectMaskFile->click();
    turn();
    EXPECT_TRUE(shape().picturePath.isEmpty()) << "a file outside the folders is not the shape";
    EXPECT_TRUE(form.label_maskFileRefused->isVisible());
    EXPECT_TRUE(takeSent().isEmpty());
    form.button_selectMaskFile->click();
    turn();
    EXPECT_EQ(QFileInfo(shape().picturePath).canonicalFilePath(), QFileInfo(inside).canonicalFilePath());
    EXPECT_EQ(types(takeSent()), QList<int>{522});
    EXPECT_FALSE(form.label_maskFileRefused->isVisible());
    EXPECT_EQ(answers.timedOut(), 0);
    setMaskFileFolders({});
}

// The canvas of the real core with the clip (all green) under the cover:
// every probe away from the polygon's edges is green where the clip shows
// and the canvas's own colour where it is covered.
struct CoverReadBack
{
    QRect spot;  // the clip on the canvas
    QPolygonF polygon;  // in canvas pixels
    bool reversed;

    bool shows(const QPointF &at) const
    {
        // Beyond the clip there is nothing to show, reversed or not.
        return spot.contains(at.toPoint()) && polygon.containsPoint(at, Qt::OddEvenFill) != reversed;
    }
    bool nearAnEdge(const QPointF &at) const
    {
        for (int i = 0; i < polygon.size(); ++i) {
            const QLineF edge(polygon[i], polygon[(i + 1) % polygon.size()]);
            const QPointF d = edge.p2() - edge.p1();
            const double t = qBound(0.0, QPointF::dotProduct(at - edge.p1(), d) / QPointF::dotProduct(d, d), 1.0);
            if (QLineF(at, edge.p1() + d * t).length() < 2.0)
                return true;
        }
        return qAbs(at.x() - spot.left()) < 2 || qAbs(at.x() - spot.right()) < 2 || qAbs(at.y() - spot.top()) < 2
               || qAbs(at.y() - spot.bottom()) < 2;
    }
    // The probes that disagree, as text; empty when all agree.
    QString mismatches(const QImage &canvas) const
    {
        QStringList wrong;
        int probed = 0;
        // The canvas's own colour, at a corner the clip does not reach.
        const QRgb covered = canvas.pixel(0, 0);
        for (int y = 2; y < canvas.height(); y += 6)
            for (int x = 2; x < canvas.width(); x += 6) {
                const QPointF at(x + 0.5, y + 0.5);
                if (nearAnEdge(at))
                    continue;
                ++probed;
                const QRgb expected = shows(at) ? qRgb(0, 255, 0) : covered;
                if (!OvTest::nearColour(canvas.pixel(x, y), expected))
                    wrong << QStringLiteral("(%1,%2)=%3").arg(x).arg(y).arg(canvas.pixel(x, y), 0, 16);
            }
        if (probed < 1000)
            wrong.prepend(QStringLiteral("only %1 probes").arg(probed));
        return wrong.mid(0, 12).join(QLatin1Char(' '));
    }
};

// The clip's rectangle on the canvas: where it is drawn without a cover.
QRect clipSpot(const QImage &canvas)
{
    QRect spot;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (qGreen(canvas.pixel(x, y)) > 128)
                spot |= QRect(x, y, 1, 1);
    return spot;
}

struct CoverCanvasTest : CoverPanelTest
{
    void SetUp() override
    {
        FrameTest::SetUp();
        if (!player)
            return;
        green = addSized(QStringLiteral("green"), MT_Video,
                         QStringLiteral("color=c=0x00ff00:size=160x90:rate=25:duration=30"), QStringLiteral(".mp4"));
        ASSERT_TRUE(green);
        clip = place(green);
        bind(clip);
        ASSERT_EQ(program.play(0), S_OK);
        const QImage bare = canvasWhen([](const QImage &canvas) { return !clipSpot(canvas).isEmpty(); });
        spot = clipSpot(bare);
        ASSERT_GT(spot.width(), 50) << "the clip is drawn";
        ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, 2, OvEffectPanelBase::defaultEffectParams(2)));
        turn();
        frame = frameOf(2);
        ASSERT_TRUE(frame);
        body = dynamic_cast<OvCoverEffectPanelBody *>(frame->body());
        ASSERT_TRUE(body);
    }
    QImage canvasWhen(const std::function<bool(const QImage &)> &ready)
    {
        QImage canvas;
        OvTest::turnEventsUntil(
            [&] {
                canvas = stage->readBack(dir.filePath(QStringLiteral("canvas.png")));
                return !canvas.isNull() && ready(canvas);
            },
            8000);
        return canvas;
    }
    // The record's polygon on the canvas.
    CoverReadBack expected(bool reversed) const
    {
        QPolygonF polygon;
        for (const QPointF &point : clip->record().coverShape.points)
            polygon << QPointF(spot.left() + point.x() * spot.width() / 1920.0,
                               spot.top() + point.y() * spot.height() / 1080.0);
        return {spot, polygon, reversed};
    }
    // Waits until the canvas agrees; the disagreement left otherwise.
    QString canvasDisagreement(const CoverReadBack &cover)
    {
        QString wrong;
        const QImage last = canvasWhen([&](const QImage &canvas) {
            wrong = cover.mismatches(canvas);
            return wrong.isEmpty();
        });
        if (!wrong.isEmpty() && qEnvironmentVariableIsSet("OV_KEEP_SHOTS"))
            last.save(qEnvironmentVariable("OV_KEEP_SHOTS") + QStringLiteral("/cover-%1.png").arg(++kept));
        return wrong;
    }

    OvMediaItemBase *green = nullptr;
    QRect spot;
    int kept = 0;
};

// Reverse off keeps the clip inside the polygon the editor holds, reverse on
// around it, as the real player core draws the mask on the playing clip.
TEST_F(CoverCanvasTest, TheCoreShowsTheClipInsideTheDraggedPolygonAndReverseSwapsIt)
{
    body->coverMode()->setCurrentIndex(OvCoverEffectPanelBody::CustomShapeIndex);
    turn();
    ASSERT_EQ(clip->record().coverShape.kind, int(CoverShape::Polygon));
    EXPECT_EQ(canvasDisagreement(expected(false)).toStdString(), "") << "reverse off: the clip shows inside the shape";
    dragVertex(area(), 3, QPointF(30, 40));
    turn();
    EXPECT_EQ(canvasDisagreement(expected(false)).toStdString(), "") << "the dragged polygon";
    body->reverseButton()->click();
    turn();
    ASSERT_TRUE(clip->record().coverShape.reverse);
    EXPECT_EQ(canvasDisagreement(expected(true)).toStdString(), "") << "reversed: the clip shows outside the shape";
}

} // namespace CoverPanelCases
