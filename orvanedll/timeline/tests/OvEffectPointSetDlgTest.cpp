// The dialog that sets one key point: its fields follow the parameter's
// table, every edit reaches the point at once, Cancel puts all of it back,
// and it closes untouched when its point or kind goes while it is open.
#include "EffectViewTestRows.h"

#include "timeline/OvEffectPointSetDlg.h"

#include "commands/EffectEffectOnOff.h"
#include "commands/EffectEffectUpdate.h"
#include "widgets/OvToolButton.h"

#include "command/OvCommandManager.h"

#include <QDoubleSpinBox>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace PointSetDlgTest {

using EffectViewTest::Rows;

struct FieldCase
{
    int kind;
    int line;
    double min;
    double max;
    int decimals;
    const char *suffix;
};

TEST(EffectPointSetDlg, TheValueFieldTakesTheParametersBoundsDecimalsAndUnit)
{
    const FieldCase cases[] = {
        {6, 0, 0, 100, 0, "%"},                      // transparency: both ends bind
        {0, 0, -999999999, 999999999, 0, ""},        // position X: free both ways
        {2, 0, 0, 999999999, 0, "°"},                // rotation: only the minimum binds
        {11, 1, 0, 1, 2, ""},                        // zoom factor: a decimal
    };
    Rows rows;
    for (const FieldCase &c : cases) {
        rows.switchOn(c.kind);
        const OvEffectLine::Position point = rows.key(c.kind, c.line, 2000, 0.5);
        OvEffectPointSetDlg dialog(&rows.line(c.kind, c.line), point);
        EXPECT_EQ(dialog.valueEdit()->minimum(), c.min) << c.kind;
        EXPECT_EQ(dialog.valueEdit()->maximum(), c.max) << c.kind;
        EXPECT_EQ(dialog.valueEdit()->decimals(), c.decimals) << c.kind;
        EXPECT_EQ(dialog.valueEdit()->suffix(), QString::fromUtf8(c.suffix)) << c.kind;
        EXPECT_EQ(dialog.windowTitle(), rows.line(c.kind, c.line).attribute().name);
        EXPECT_EQ(dialog.timeEdit()->time(), QTime(0, 0, 2)) << c.kind;
        EXPECT_EQ(point->time, 2000) << "building the dialog leaves the point as it was";
    }
}

TEST(EffectPointSetDlg, EditsReachThePointAtOnceAndCancelPutsTimeValueAndTypeBack)
{
    Rows rows;
    rows.switchOn(6);
    OvEffectLine &line = rows.line(6);
    const OvEffectLine::Position first = rows.key(6, 0, 1000, 20);
    rows.key(6, 0, 3000, 80);
    OvEffectPointSetDlg dialog(&line, first);
    dialog.timeEdit()->setTime(QTime(0, 0, 5));
    dialog.valueEdit()->setValue(150);
    dialog.typeButton()->setChecked(true);
    QVector<OvEffectPoint> points = line.points();
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points.at(1).time, 3000) << "the point moved past its neighbour";
    EXPECT_EQ(points.at(2).time, 5000);
    EXPECT_EQ(points.at(2).value, 100) << "the field holds the bound";
    EXPECT_EQ(points.at(2).type, OvEffectPoint::Smooth);

    dialog.onCancel();
    points = line.points();
    EXPECT_EQ(points.at(1).time, 1000);
    EXPECT_EQ(points.at(1).value, 20);
    EXPECT_EQ(points.at(1).type, OvEffectPoint::Linear);
    EXPECT_EQ(points.at(2).time, 3000);
}

TEST(EffectPointSetDlg, APointBeforeTheFilesStartKeepsItsTimeWhenTheDialogOpens)
{
    Rows rows;
    rows.switchOn(6);
    const OvEffectLine::Position early = rows.key(6, 0, -500, 40);
    OvEffectPointSetDlg dialog(&rows.line(6), early);
    EXPECT_FALSE(dialog.timeEdit()->isEnabled());
    dialog.valueEdit()->setValue(60);
    dialog.onCancel();
    EXPECT_EQ(early->time, -500);
    EXPECT_EQ(early->value, 40);
}

// What happens while the dialog is open, and whether it then closes.
struct GoneCase
{
    const char *what;
    std::function<void(Rows &)> meanwhile;
};

TEST(EffectPointSetDlg, ThePointsDialogClosesUntouchedWhenItsPointLineOrKindGoes)
{
    const GoneCase cases[] = {
        {"a peer switches the kind off",
         [](Rows &rows) {
             OvCMD::executeReceivedCommand(CmdImpl::Effect::EffectOnOffId,
                                           CmdImpl::Effect::EffectOnOff(rows.cell->node()->file(), 6, false).args());
         }},
        {"a peer sends the kind's lines",
         [](Rows &rows) {
             OvEffectItem *item = rows.effects->effectItem(6);
             CmdImpl::Effect::EffectUpdate update(rows.cell->node()->file(), 6, item->pack().clone());
             OvCMD::executeReceivedCommand(CmdImpl::Effect::EffectUpdateId, update.args());
         }},
        {"the point is deleted",
         [](Rows &rows) {
             rows.line(6).reselect([](QVector<OvEffectLine::Position> &all, OvEffectLine::Position p, int) { all.append(p); });
             rows.line(6).removeSelected();
         }},
    };
    for (const GoneCase &c : cases) {
        Rows rows;
        rows.switchOn(6);
        const OvEffectLine::Position point = rows.key(6, 0, 2000, 50);
        OvEffectPane *pane = rows.pane(6);
        ASSERT_TRUE(pane);
        const QPointF at = pane->pointPos(point);
        Rows::mouse(pane->timeArea(), QEvent::MouseMove, at.toPoint());
        bool closedItself = false;
        EffectViewTest::onNextDialog<OvEffectPointSetDlg>([&](OvEffectPointSetDlg *body, OvFrameDialog *) {
            c.meanwhile(rows);
            QApplication::processEvents();
            QApplication::processEvents();
            closedItself = !QApplication::activeModalWidget();
            if (!closedItself && body)
                body->window()->close();
        });
        pane->editPoint();
        EXPECT_TRUE(closedItself) << c.what;
    }
}

} // namespace PointSetDlgTest
