// A finished key-frame point edit on a placed file's key-frame view is one
// entry of the undo history that Ctrl+Z and Ctrl+Y of the program editor
// step through: a drag of a point, a point inserted and dragged off the
// curve, a drag of points selected in two kinds (both reach the peers),
// Delete, the point dialog's Ok, the settings dialog's Ok and a paste (into
// a kind that is on, and into one the paste switches on). The peers get one
// key-frame update per changed kind when the edit ends, and again on undo
// and redo; the undo puts the lines back as they were (a kind the paste
// switched on goes off again), the redo brings the edit back.
#include "EffectViewTestRows.h"

#include "timeline/OvEffectPointSetDlg.h"

#include "commands/EffectIds.h"

#include "command/OvCommandManager.h"
#include "support/OvRecordingStationNetwork.h"
#include "support/OvScopedSetting.h"

#include <QDoubleSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace KeyFrameUndoTest {

using EffectViewTest::Rows;

// The keyed transparency line (points at x = 200 and 400, y = 45 and 5 of
// the 50 px row), and the three colour lines of kind 5 keyed at 2 s.
struct Keyed : EffectViewTest::KeyedTransparency
{
    Keyed()
    {
        switchOn(5);
        for (int index = 0; index < 3; ++index)
            colour.append(key(5, index, 2000, 10));
        view->clearSelection();
    }
    QVector<OvEffectLine::Position> colour;
};

// Every line of the kind as "time:value" pairs, or "off".
QString linesOf(const OvTimeEffect *effects, int kind)
{
    const OvEffectItem *item = effects->effectItem(kind);
    if (!item)
        return QStringLiteral("off");
    QStringList lines;
    for (const OvEffectItem::LinePtr &line : item->lines()) {
        QStringList points;
        for (const OvEffectPoint &point : line->points())
            points << QStringLiteral("%1:%2").arg(point.time).arg(point.value, 0, 'f', 1);
        lines << points.join(QLatin1Char(' '));
    }
    return lines.join(QStringLiteral(" | "));
}

// A double click on the point at `at` of the transparency row opens its
// dialog, where the value becomes 60 before the button ends it; true once
// the dialog was reached.
bool editInPointDialog(Keyed &rows, QPoint at, OvFrameDialog::StandardButton button)
{
    bool done = false;
    EffectViewTest::onNextDialog<OvEffectPointSetDlg>(
        [&done](OvEffectPointSetDlg *body, OvFrameDialog *) {
            body->valueEdit()->setValue(60);
            done = true;
        },
        button);
    Rows::mouse(rows.area, QEvent::MouseMove, at);
    Rows::mouse(rows.area, QEvent::MouseButtonDblClick, at);
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, at);
    for (int i = 0; i < 100 && !done; ++i)
        QTest::qWait(20);
    Rows::settle();
    return done;
}

struct EditCase
{
    const char *name;
    QList<int> kinds; // the kinds the edit changes
    std::function<void(Keyed &)> edit;
    std::function<void(Keyed &)> prepare = [](Keyed &) {};
};

const EditCase cases[] = {
    {"drag of a point", {6},
     [](Keyed &rows) { Rows::drag(rows.area, QPoint(200, 45), QPoint(250, 30)); }},
    {"point inserted on the curve and dragged", {6},
     [](Keyed &rows) { Rows::drag(rows.area, QPoint(300, 25), QPoint(350, 15)); }},
    {"drag of points selected in two kinds", {5, 6},
     [](Keyed &rows) {
         rows.line(6).addToSelection(rows.b);
         rows.view->addToSelection(rows.pane(6));
         rows.line(5, 0).addToSelection(rows.colour.at(0));
         rows.view->addToSelection(rows.pane(5, 0));
         Rows::drag(rows.area, QPoint(400, 5), QPoint(450, 5));
     }},
    {"Delete", {6},
     [](Keyed &rows) {
         rows.line(6).addToSelection(rows.a);
         rows.view->addToSelection(rows.pane(6));
         Rows::key(rows.view, Qt::Key_Delete);
     }},
    {"point dialog Ok", {6},
     [](Keyed &rows) { EXPECT_TRUE(editInPointDialog(rows, QPoint(400, 5), OvFrameDialog::Ok)); }},
    {"settings dialog Ok", {5},
     [](Keyed &rows) { EffectViewTest::setSecondLineInSettings(rows, 5, 2000, -30); }},
    {"paste into a kind that is on", {6},
     [](Keyed &rows) {
         rows.line(6).addToSelection(rows.b);
         rows.view->addToSelection(rows.pane(6));
         Rows::key(rows.view, Qt::Key_C, Qt::ControlModifier);
         rows.ruler()->setPointTime(6000);
         Rows::key(rows.view, Qt::Key_V, Qt::ControlModifier);
     }},
    {"paste that switches its kind on", {5},
     [](Keyed &rows) {
         rows.ruler()->setPointTime(5000);
         Rows::key(rows.view, Qt::Key_V, Qt::ControlModifier);
     },
     [](Keyed &rows) {
         for (int index = 0; index < 3; ++index) {
             rows.line(5, index).setSelection({rows.colour.at(index)});
             rows.view->addToSelection(rows.pane(5, index));
         }
         Rows::key(rows.view, Qt::Key_C, Qt::ControlModifier);
         rows.effects->removeEffect(5, true);
         Rows::settle();
     }},
};

TEST(KeyFrameUndo, AFinishedPointEditIsOneUndoStepThatThePeersFollow)
{
    OvScopedSetting sync(QStringLiteral("SyncCommandEnable"), true);
    OvRecordingStationNetwork network;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    const auto updates = [&network] {
        return int(std::count_if(network.sent.begin(), network.sent.end(), [](const auto &sent) {
            return sent.forwardingFlags != 0 && sent.typeId == CmdImpl::Effect::EffectUpdateId;
        }));
    };
    for (const EditCase &c : cases) {
        SCOPED_TRACE(c.name);
        Keyed rows;
        c.prepare(rows);
        commands->clearHistory();
        commands->setHistoryRecording(true);
        network.sent.clear();
        QMap<int, QString> before;
        for (int kind : {5, 6})
            before.insert(kind, linesOf(rows.effects, kind));

        c.edit(rows);
        Rows::settle();
        QMap<int, QString> after;
        for (int kind : {5, 6})
            after.insert(kind, linesOf(rows.effects, kind));
        for (int kind : c.kinds)
            EXPECT_NE(after.value(kind), before.value(kind)) << "the edit changed kind " << kind;
        EXPECT_EQ(commands->historyCursor(), 1) << "one undo entry for the edit";
        EXPECT_EQ(updates(), c.kinds.size()) << "one update per changed kind reaches the peers";

        commands->undo();
        Rows::settle();
        for (int kind : {5, 6})
            EXPECT_EQ(linesOf(rows.effects, kind), before.value(kind)) << "undone: kind " << kind;
        EXPECT_EQ(updates() + int(std::count_if(network.sent.begin(), network.sent.end(),
                                                [](const auto &sent) {
                                                    return sent.forwardingFlags != 0
                                                           && sent.typeId == CmdImpl::Effect::EffectOnOffId;
                                                })),
                  2 * c.kinds.size())
            << "the undo tells the peers";

        commands->redo();
        Rows::settle();
        for (int kind : {5, 6})
            EXPECT_EQ(linesOf(rows.effects, kind), after.value(kind)) << "redone: kind " << kind;
        commands->setHistoryRecording(false);
        commands->clearHistory();
    }
}

// A dialog closed with Cancel, or a press on a point that does not move it,
// changes nothing and leaves no undo entry.
TEST(KeyFrameUndo, AnEditThatChangesNothingLeavesNoEntry)
{
    OvScopedSetting sync(QStringLiteral("SyncCommandEnable"), true);
    OvRecordingStationNetwork network;
    OvCMD::OvCommandManager *commands = OvCMD::OvCommandManager::instance();
    commands->clearHistory();
    commands->setHistoryRecording(true);
    Keyed rows;
    const QString before = linesOf(rows.effects, 6);
    Rows::mouse(rows.area, QEvent::MouseMove, QPoint(400, 5));
    Rows::mouse(rows.area, QEvent::MouseButtonPress, QPoint(400, 5));
    Rows::mouse(rows.area, QEvent::MouseButtonRelease, QPoint(400, 5));
    EXPECT_TRUE(editInPointDialog(rows, QPoint(400, 5), OvFrameDialog::Cancel));
    EXPECT_EQ(linesOf(rows.effects, 6), before);
    EXPECT_EQ(commands->historyCursor(), 0);
    commands->setHistoryRecording(false);
    commands->clearHistory();
}

} // namespace KeyFrameUndoTest
