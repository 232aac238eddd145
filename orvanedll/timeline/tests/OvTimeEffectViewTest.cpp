// The key-frame view of a placed file: its rows per kind, folding, the
// band across rows, the keys, the "timeline_points" clipboard byte for
// byte and where a paste lands, what a damaged clipboard from elsewhere
// does, and the settings dialog of a kind.
#include "EffectViewTestRows.h"

#include "timeline/OvTimeEffecttSetDlg.h"
#include "timeline/OvTimePointsClipboard.h"

#include "commands/EffectEffectOnOff.h"

#include "command/OvCommandManager.h"

#include <QClipboard>
#include <QDataStream>
#include <QDoubleSpinBox>
#include <QMimeData>

#include <gtest/gtest.h>

namespace TimeEffectViewTest {

using EffectViewTest::Rows;

QList<int> heightsOf(const OvTimeEffectView &view)
{
    QList<int> heights;
    for (int i = 0; i < view.count(); ++i)
        heights << view.item(i)->sizeHint().height();
    return heights;
}

TEST(TimeEffectView, AOneLineKindIsOneRowAndAKindOfSeveralLinesASummaryRowAndOneRowPerLine)
{
    Rows rows;
    ASSERT_TRUE(rows.view);
    EXPECT_TRUE(rows.view->isVisible()) << "the current file's view shows";
    rows.switchOn(6);
    rows.switchOn(5);
    EXPECT_EQ(heightsOf(*rows.view), (QList<int>{51, 26, 51, 51, 51}));
    EXPECT_TRUE(qobject_cast<OvEffectArrayPane *>(OvTimeEffectView::rowWidget(rows.view->item(1))));
    EXPECT_EQ(rows.view->currentRow(), 4) << "the last row made is current";
    rows.effects->removeEffect(6, true);
    EXPECT_EQ(heightsOf(*rows.view), (QList<int>{26, 51, 51, 51}));
}

TEST(TimeEffectView, AFoldedSummaryRowHidesItsLinesAndABandOverItsMiddleStillSelectsTheirPoints)
{
    Rows rows;
    rows.switchOn(5);
    rows.key(5, 0, 2000, 10);
    rows.key(5, 2, 2000, 10);
    rows.key(5, 1, 6000, 10);
    OvEffectArrayPane *summary = rows.view->arrayPaneOf(5);
    ASSERT_TRUE(summary);
    summary->form().extend->click();
    Rows::settle();
    for (int i = 1; i < 4; ++i)
        EXPECT_TRUE(rows.view->isRowHidden(i)) << i;
    // A band on the summary row from 2.5 s to 5 s of the ruler (x 250 to
    // 500) takes the points at 3 s of the file's start 1 s.
    QWidget *area = summary->timeArea();
    Rows::drag(area, QPoint(250, 2), QPoint(500, 20));
    EXPECT_EQ(rows.view->selectionCount(), 2);
    EXPECT_EQ(rows.line(5, 0).selection().size(), 1);
    EXPECT_EQ(rows.line(5, 1).selection().size(), 0) << "7 s lies outside the band";
    EXPECT_EQ(rows.line(5, 2).selection().size(), 1);
}

TEST(TimeEffectView, DeleteRemovesTheSelectedPointsAndShiftDeleteTheWholeKind)
{
    Rows rows;
    rows.switchOn(0);
    const OvEffectLine::Position chosen = rows.key(0, 0, 1000, 5);
    rows.key(0, 1, 1000, 5);
    rows.view->clearSelection();
    rows.pane(0, 0)->line()->addToSelection(chosen);
    rows.view->addToSelection(rows.pane(0, 0));
    Rows::key(rows.view, Qt::Key_Delete);
    EXPECT_EQ(rows.line(0, 0).pointCount(), 2);
    EXPECT_EQ(rows.line(0, 1).pointCount(), 3) << "the unselected point stays";
    Rows::key(rows.view, Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_FALSE(rows.effects->isOn(0));
    EXPECT_EQ(rows.view->count(), 0);
}

// The record a copy of the points (3000, 12.5, smooth) and (3500, 40,
// linear) of line 1 of kind 5 writes.
QByteArray expectedRecord()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << qint32(1) << qint32(5) << qint32(1) << qint32(2);
    stream << qint32(3000) << double(12.5) << qint32(1);
    stream << qint32(3500) << double(40) << qint32(0);
    return bytes;
}

TEST(TimeEffectView, CopiedPointsAreTheKnownRecordAndPasteWithTheEarliestUnderThePointer)
{
    Rows rows(2000, 20000);
    rows.switchOn(5);
    const OvEffectLine::Position a = rows.key(5, 1, 3000, 12.5);
    const OvEffectLine::Position b = rows.key(5, 1, 3500, 40);
    rows.line(5, 1).setPointType(a, OvEffectPoint::Smooth);
    rows.view->clearSelection();
    rows.line(5, 1).setSelection({a, b});
    rows.view->addToSelection(rows.pane(5, 1));
    Rows::key(rows.view, Qt::Key_C, Qt::ControlModifier);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    ASSERT_TRUE(clip->hasFormat(QStringLiteral("timeline_points")));
    const QByteArray expected = expectedRecord();
    EXPECT_EQ(clip->data(QStringLiteral("timeline_points")).toHex(), expected.toHex());
    EXPECT_EQ(clip->text(), QStringLiteral("3000"));

    rows.effects->removeEffect(5, true);
    Rows::settle();
    rows.ruler()->setPointTime(10000);
    Rows::key(rows.view, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(rows.effects->isOn(5)) << "a paste switches its kind on";
    const QVector<OvEffectPoint> points = rows.line(5, 1).points();
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points.at(1).time, 8000);
    EXPECT_EQ(points.at(1).type, OvEffectPoint::Smooth);
    EXPECT_EQ(points.at(2).time, 8500);
    EXPECT_EQ(rows.line(5, 1).selection().size(), 2) << "the pasted points are selected";
    EXPECT_EQ(rows.view->selectionCount(), 1);
    EXPECT_TRUE(rows.view->lastPasteRefusal().isEmpty());
}

TEST(TimeEffectView, CtrlVOnTheProgramRowPastesCopiedPointsOntoTheCurrentFile)
{
    Rows rows(2000, 20000);
    auto *data = new QMimeData();
    data->setData(QStringLiteral("timeline_points"), expectedRecord());
    data->setText(QStringLiteral("3000"));
    QApplication::clipboard()->setMimeData(data);
    rows.ruler()->setPointTime(4000);
    Rows::key(rows.rows.row, Qt::Key_V, Qt::ControlModifier);
    ASSERT_TRUE(rows.effects->isOn(5)) << "the row handed the points to its current file's view";
    const QVector<OvEffectPoint> points = rows.line(5, 1).points();
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points.at(1).time, 2000);
    EXPECT_EQ(points.at(2).time, 2500);
}

TEST(TimeEffectView, AClipboardTextThatIsNoNumberPastesFromTimeZero)
{
    Rows rows(2000, 20000);
    auto *data = new QMimeData();
    data->setData(QStringLiteral("timeline_points"), expectedRecord());
    data->setText(QStringLiteral("early"));
    QApplication::clipboard()->setMimeData(data);
    rows.ruler()->setPointTime(10000);
    rows.view->pastePoints();
    const QVector<OvEffectPoint> points = rows.line(5, 1).points();
    ASSERT_EQ(points.size(), 4);
    EXPECT_EQ(points.at(1).time, 3000 + 10000 - 2000);
}

struct DamagedCase
{
    const char *what;
    QList<OvTimePointsClipboard::Record> records;
    int landed; // points that reach line 0 of kind 6
    bool refused;
};

TEST(TimeEffectView, ADamagedClipboardSkipsItsBadRecordsAndSaysWhy)
{
    const OvTimePointsClipboard::Record good{6, 0, {{100, 50, 0}}};
    const DamagedCase cases[] = {
        {"kind 99", {{99, 0, {{100, 50, 0}}}, good}, 1, true},
        {"a negative kind", {{-1, 0, {}}, good}, 1, true},
        {"line 1 of a one-line kind", {{6, 1, {{100, 50, 0}}}, good}, 1, true},
        {"a good record", {good}, 1, false},
    };
    for (const DamagedCase &c : cases) {
        Rows rows(0, 20000);
        auto *data = new QMimeData();
        data->setData(QStringLiteral("timeline_points"), OvTimePointsClipboard::write(c.records));
        data->setText(QStringLiteral("100"));
        QApplication::clipboard()->setMimeData(data);
        rows.view->pastePoints();
        EXPECT_EQ(!rows.view->lastPasteRefusal().isEmpty(), c.refused) << c.what;
        ASSERT_TRUE(rows.effects->isOn(6)) << c.what;
        EXPECT_EQ(rows.line(6).pointCount() - 2, c.landed) << c.what;
        EXPECT_EQ(rows.effects->kinds(), QList<int>{6}) << c.what << ": no other kind was switched on";
    }
}

TEST(TimeEffectView, APointCountTheBytesCannotHoldEndsTheRead)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_12);
    stream << qint32(2) << qint32(6) << qint32(0) << qint32(1000000000);
    stream << qint32(1) << double(1) << qint32(0);
    QStringList why;
    const auto lines = [](int kind) { return kind == 6 ? 1 : -1; };
    EXPECT_TRUE(OvTimePointsClipboard::read(bytes, lines, &why).isEmpty());
    ASSERT_EQ(why.size(), 1);
    EXPECT_TRUE(why.first().contains(QStringLiteral("1000000000"))) << why.first().toStdString();
}

TEST(TimeEffectView, TheSettingsDialogOfThreeLinesIs118HighAndCancelPutsEveryLineBack)
{
    Rows rows;
    rows.switchOn(5);
    rows.key(5, 0, 1000, 10);
    const QString before = rows.effects->effectItem(5)->pack().valueText(QStringLiteral("type"));
    QStringList stored;
    for (int i = 0; i < 3; ++i)
        stored << rows.line(5, i).pointsText();
    QSize size;
    QList<int> fieldBottoms;
    EffectViewTest::onNextDialog<OvTimeEffecttSetDlg>(
        [&](OvTimeEffecttSetDlg *body, OvFrameDialog *) {
            size = body->size();
            for (QDoubleSpinBox *field : body->fields()) {
                fieldBottoms << field->geometry().bottom() + 1;
                field->setValue(42);
                emit field->editingFinished();
            }
        },
        OvFrameDialog::Cancel);
    rows.view->arrayPaneOf(5)->openSettings();
    EXPECT_EQ(size.height(), 3 * 48 - 26);
    EXPECT_GE(size.width(), 40 + 215);
    // Every field stands whole in the dialog's style: the last ends at
    // the body's lower edge.
    EXPECT_EQ(fieldBottoms, (QList<int>{22, 70, 118}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows.line(5, i).pointsText().toStdString(), stored.at(i).toStdString()) << i;
    EXPECT_EQ(rows.effects->effectItem(5)->pack().valueText(QStringLiteral("type")), before);
}

TEST(TimeEffectView, TheSettingsDialogKeysAnEditedLineAtThePointer)
{
    Rows rows;
    rows.switchOn(5);
    EffectViewTest::setSecondLineInSettings(rows, 5, 2000, -30);
    EXPECT_DOUBLE_EQ(rows.line(5, 1).valueAt(rows.fileStart() + 2000), -30);
}

TEST(TimeEffectView, TheSettingsDialogClosesWhenAPeerSwitchesItsKindOff)
{
    Rows rows;
    rows.switchOn(5);
    bool closed = false;
    EffectViewTest::onNextDialog<OvTimeEffecttSetDlg>([&](OvTimeEffecttSetDlg *body, OvFrameDialog *) {
        OvCMD::executeReceivedCommand(CmdImpl::Effect::EffectOnOffId,
                                      CmdImpl::Effect::EffectOnOff(rows.cell->node()->file(), 5, false).args());
        for (int i = 0; i < 4; ++i)
            QApplication::processEvents();
        closed = !QApplication::activeModalWidget();
        if (!closed)
            body->window()->close();
    });
    rows.view->arrayPaneOf(5)->openSettings();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rows.effects->isOn(5));
}

} // namespace TimeEffectViewTest
