// A slider dragged on a bound panel: every step reaches the effect and the
// peers as one modify command and shows on the twin once the page refills
// the panel; the drag adds nothing to the undo history. And the refills
// themselves: row after row, step after step, both controls show the stored
// value, a twin the user emptied gets its text back, and the spin boxes
// that show no new value are not painted again.
#include "SliderPanelsTestSupport.h"

#include "command/OvCommandManager.h"

#include "support/OvSliderHandle.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

namespace SliderPanelDragCases {

using namespace SliderPanelsTest;

constexpr int blur = 18;
constexpr int mosaic = 9;

void dragTo(QSlider *slider, QPoint to)
{
    QMouseEvent move(QEvent::MouseMove, to, slider->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
}

float storedSpeed(OvProgramFileItem *clip)
{
    return effectParamValue(FrameTest::effectOf(clip, blur)->getParams(), QStringLiteral("sampleSpeed"));
}

TEST_F(SliderPanelTest, EveryStepOfADragReachesTheEffectAndThePeersAndShowsOnTheTwin)
{
    OvProgramFileItem *clip = clipWith(blur);
    ASSERT_TRUE(OvProgramFileEffects::executeAddEffectOfType(clip, mosaic, OvEffectPanelBase::defaultEffectParams(mosaic)));
    modify(clip, blur, {P("sampleSpeed", 0.0f)});
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    frameOf(mosaic)->deleteButton()->click();
    turn();
    takeSent();
    ASSERT_FALSE(effectOf(clip, mosaic));
    const int cursor = commands->historyCursor();
    ASSERT_GT(cursor, 0);

    OvEffectPanelBody *body = frameOf(blur)->body();
    auto *slider = qobject_cast<QSlider *>(control(body, "slider_sampleSpeed"));
    QWidget *twin = twinOf(slider);
    ASSERT_TRUE(slider && twin);
    ASSERT_EQ(slider->value(), 0);
    const QPoint start = OvTest::sliderHandleRect(slider).center();
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, start);
    turn();
    takeSent();
    ASSERT_TRUE(slider->isSliderDown());
    int steps = 0;
    for (int x = start.x(); x <= slider->width() + 4; x += 3) {
        const int before = slider->value();
        dragTo(slider, {x, start.y()});
        turn();
        const int modifies = types(takeSent()).count(522);
        if (slider->value() == before) {
            EXPECT_EQ(modifies, 0) << "a move within one step writes nothing, at " << x;
            continue;
        }
        ++steps;
        EXPECT_EQ(modifies, 1) << "one modify command a step, relayed to the peers, at " << x;
        EXPECT_FLOAT_EQ(storedSpeed(clip), slider->value() / 10.0f) << "the effect holds the step, at " << x;
        EXPECT_EQ(shown(twin), slider->value()) << "the refilled twin shows the step, at " << x;
    }
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, {slider->width() + 4, start.y()});
    turn();
    EXPECT_EQ(slider->value(), 100) << "the drag ends at the right end";
    EXPECT_GT(steps, 40) << "the drag went through the range step by step";
    EXPECT_TRUE(takeSent().isEmpty()) << "the release writes nothing more";
    EXPECT_FLOAT_EQ(storedSpeed(clip), 10.0f);

    EXPECT_EQ(commands->historyCursor(), cursor) << "a drag adds no history entries";
    commands->undo();
    turn();
    commands->setHistoryRecording(false);
    commands->clearHistory();
    EXPECT_TRUE(effectOf(clip, mosaic)) << "undo after the drag gives back the edit before it";
    EXPECT_FLOAT_EQ(storedSpeed(clip), 10.0f) << "and leaves the blur as dragged";
    EXPECT_EQ(shown(twin), 100);
}

// The value a control shows for a step: the step on a slider or spin box,
// the step over the slider's range per twin unit on a double spin box.
double twinShows(QAbstractSlider *slider, QWidget *twin, int step)
{
    auto *spin = qobject_cast<QDoubleSpinBox *>(twin);
    if (!spin)
        return step;
    const double perUnit = (slider->maximum() - slider->minimum()) / (spin->maximum() - spin->minimum());
    return step / perUnit;
}

TEST(SliderPanelRefill, EveryStepUpAndDownShowsOnBothControlsOfEveryRow)
{
    const HostRows rows;
    for (const auto &frame : unboundSliderPanels()) {
        const int type = frame->effectType();
        ASSERT_TRUE(frame->body()) << type;
        for (OvEffectControlRow *row : frame->body()->findChildren<OvEffectControlRow *>()) {
            QAbstractSlider *slider = row->slider();
            QWidget *twin = twinOf(slider);
            ASSERT_TRUE(twin) << type;
            // What the slider writes for each step, then every step given
            // back by refills from one end to the other and back again.
            QVector<QVariant> written(slider->maximum() - slider->minimum() + 1);
            const QMetaObject::Connection watch =
                QObject::connect(row, &OvEffectControlRow::edited, row, [&](const QString &, const QVariant &value) {
                    written[slider->value() - slider->minimum()] = value;
                });
            slider->setValue(slider->minimum());
            for (int step = slider->maximum(); step >= slider->minimum(); --step)
                slider->setValue(step);
            slider->setValue(slider->maximum());
            QObject::disconnect(watch);
            std::vector<int> walk;
            for (int step = slider->minimum(); step <= slider->maximum(); ++step)
                walk.push_back(step);
            for (int step = slider->maximum() - 1; step >= slider->minimum(); --step)
                walk.push_back(step);
            for (int step : walk) {
                row->showParams({RenderEffectParam(row->key(), written[step - slider->minimum()])});
                ASSERT_EQ(slider->value(), step) << type << " " << qPrintable(slider->objectName());
                ASSERT_NEAR(shown(twin), twinShows(slider, twin, step), 1e-9)
                    << type << " " << qPrintable(twin->objectName()) << " at step " << step;
            }
        }
    }
}

TEST_F(SliderPanelTest, ARefillGivesBackTheTextOfATwinTheUserEmptied)
{
    OvProgramFileItem *clip = clipWith(blur);
    modify(clip, blur, {P("sampleSpeed", 0.4f)});
    auto *twin = qobject_cast<QSpinBox *>(control(frameOf(blur)->body(), "spin_sampleSpeed"));
    ASSERT_TRUE(twin);
    ASSERT_EQ(twin->text(), QStringLiteral("4"));
    twin->setFocus();
    twin->selectAll();
    QTest::keyClick(twin, Qt::Key_Backspace);
    ASSERT_TRUE(twin->text().isEmpty()) << "an emptied spin box writes nothing";
    turn();
    EXPECT_TRUE(takeSent().isEmpty());
    // The same value comes back from another station.
    modify(clip, blur, {P("sampleSpeed", 0.4f)});
    EXPECT_EQ(twin->text(), QStringLiteral("4"));
    EXPECT_EQ(twin->value(), 4);
}

// Counts the paint events of the watched widgets.
struct PaintCounter : QObject
{
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++painted[watched->objectName()];
        return false;
    }
    QMap<QString, int> painted;
};

// A step of one control: the spin box showing it is painted again, no
// other spin box of the panel is.
struct Step
{
    int type;
    const char *control;
    const char *showing;
    int spinBoxes;
};

TEST_F(SliderPanelTest, AStepRepaintsTheSpinBoxShowingItAndNoOther)
{
    for (const Step &step : {Step{27, "slider_r", "spin_r", 8}, Step{29, "spin_RTG", "spin_RTG", 15}, Step{26, "slider_Left", "spin_Left", 4}}) {
        SCOPED_TRACE(step.control);
        clipWith(step.type);
        OvEffectPanelBody *body = frameOf(step.type)->body();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(body->window()));
        PaintCounter counter;
        const QList<QAbstractSpinBox *> spins = body->findChildren<QAbstractSpinBox *>();
        ASSERT_EQ(spins.size(), step.spinBoxes);
        for (QAbstractSpinBox *spin : spins)
            spin->installEventFilter(&counter);
        for (int value : {40, 41, 90}) {
            counter.painted.clear();
            move(control(body, step.control), value);
            turn();
            EXPECT_EQ(types(takeSent()), QList<int>{522});
            EXPECT_EQ(shown(control(body, step.showing)), value);
            EXPECT_GE(counter.painted.take(QLatin1String(step.showing)), 1) << "the new value is shown";
            EXPECT_TRUE(counter.painted.isEmpty())
                << "repainted as well: " << counter.painted.keys().join(QLatin1Char(' ')).toStdString();
        }
        for (QAbstractSpinBox *spin : spins)
            spin->removeEventFilter(&counter);
    }
}

} // namespace SliderPanelDragCases
