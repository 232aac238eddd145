// The time-code panel on the real time-code manager and commands: the row
// thumbnails' fitting, the page model's playing mark, the tool box's pages,
// clicks, switches and removals (the indexes follow their items), the
// sequence dialog reached through its seam (disabled entries while none is
// installed), the dialog record's conversions, the source and time-code
// texts, and deleting a sequence only on Yes.
#include "ExternalControlTestSupport.h"

#include "commands/OvTimeCodeManager.h"
#include "commands/TimeCodeAddOrder.h"
#include "control/external/OvTimeCodeListSetDlgSeam.h"
#include "control/external/OvTimecodePrePlanOrderListDelegate.h"
#include "control/external/OvTimecodePrePlanOrderListModel.h"
#include "control/external/OvTimecodeToolBox.h"
#include "control/external/OvTimecodeToolBoxButton.h"
#include "control/external/OvTimecodeWidget.h"
#include "ui/settings/OvTimeCodeMessages.h"

#include "dialogs/OvDialogContentBase.h"
#include "msgbus/OvMsgEngine.h"

#include "support/OvDialogAutoAnswer.h"
#include "support/OvQtPrinters.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace ExternalControlTest;

namespace TimecodePanelTest {

QPixmap striped(QSize size, Qt::Orientation along, const QList<QColor> &colours)
{
    QImage image(size, QImage::Format_ARGB32);
    const int extent = along == Qt::Horizontal ? size.width() : size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int at = along == Qt::Horizontal ? x : y;
            image.setPixelColor(x, y, colours.at(at * colours.size() / extent));
        }
    }
    return QPixmap::fromImage(image);
}

QColor colourAt(const QPixmap &picture, int x, int y) { return picture.toImage().pixelColor(x, y); }

TEST(TimecodeThumbnail, FitsEveryPictureInto48By28ByCoveringAndCropping)
{
    // A 96 x 28 picture in thirds keeps its middle 48 columns: all green.
    const QPixmap wide = fitThumbnail(striped({96, 28}, Qt::Horizontal, {Qt::red, Qt::green, Qt::green, Qt::blue}));
    EXPECT_EQ(wide.size(), QSize(48, 28));
    EXPECT_EQ(colourAt(wide, 0, 14), QColor(Qt::green));
    EXPECT_EQ(colourAt(wide, 47, 14), QColor(Qt::green));
    // A 100 x 100 picture, red above blue, becomes 48 x 48 and keeps rows 10
    // to 37 of it: red at the top, blue at the bottom.
    const QPixmap square = fitThumbnail(striped({100, 100}, Qt::Vertical, {Qt::red, Qt::blue}));
    EXPECT_EQ(square.size(), QSize(48, 28));
    EXPECT_EQ(colourAt(square, 24, 0), QColor(Qt::red));
    EXPECT_EQ(colourAt(square, 24, 27), QColor(Qt::blue));
    // A 24 x 28 picture covers 48 wide by growing to 48 x 56: its middle.
    const QPixmap narrow = fitThumbnail(striped({24, 28}, Qt::Vertical, {Qt::red, Qt::green, Qt::green, Qt::blue}));
    EXPECT_EQ(narrow.size(), QSize(48, 28));
    EXPECT_EQ(colourAt(narrow, 10, 2), QColor(Qt::green));
    const QPixmap exact = striped({48, 28}, Qt::Horizontal, {Qt::yellow});
    EXPECT_EQ(fitThumbnail(exact).cacheKey(), exact.cacheKey()) << "an exact size comes back as it is";
    const QImage none = fitThumbnail(QPixmap()).toImage();
    ASSERT_EQ(none.size(), QSize(48, 28));
    EXPECT_EQ(none.pixelColor(0, 0).alpha(), 0);
    EXPECT_EQ(none.pixelColor(47, 27).alpha(), 0) << "a missing picture gives a transparent one";
}

TimecodePrePlanListItem__ row(const QString &name, const QString &time, bool playing = false)
{
    TimecodePrePlanListItem__ made;
    made.name = name;
    made.timeText = time;
    made.playing = playing;
    return made;
}

QStringList marks(const OvTimecodePrePlanOrderListModel &model)
{
    QStringList marked;
    for (const TimecodePrePlanListItem__ &item : model.items())
        marked << (item.playing ? "*" + item.name : item.name);
    return marked;
}

TEST(TimecodeOrderListModel, MarksOneRowAndMatchesARowByNameAndTime)
{
    OvTimecodePrePlanOrderListModel model;
    model.setItems({row("A", "00:00:01:000"), row("B", "00:00:02:000"), row("A", "00:00:03:000")});
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).value<TimecodePrePlanListItem__>().name, "B");
    EXPECT_FALSE(model.data(model.index(1), Qt::DecorationRole).isValid());
    model.setModelPlayingIndex(1);
    for (int invalid : {3, -1}) {
        model.setModelPlayingIndex(invalid);
        EXPECT_EQ(marks(model), (QStringList{"A", "*B", "A"})) << "index " << invalid << " changes nothing";
    }
    EXPECT_EQ(model.playingItem().timeText, "00:00:02:000");
    model.clearPlaying();
    EXPECT_TRUE(model.playingItem().name.isEmpty());
    model.markPlaying(row("A", "00:00:09:000"));
    EXPECT_EQ(marks(model), (QStringList{"A", "B", "A"})) << "another time matches no row";
    model.markPlaying(row("A", "00:00:03:000"));
    EXPECT_EQ(marks(model), (QStringList{"A", "B", "*A"}));
}

TEST(TimecodeOrderListDelegate, PaintsThePlayingRowHighlightedWithItsMarkerAndTheDefaultThumbnail)
{
    OvTimecodePrePlanOrderListModel model;
    TimecodePrePlanListItem__ shown = row("[组]开场", "00:01:30:000", true);
    model.setItems({shown, row("[组]结尾", "00:02:00:000")});
    OvTimecodePrePlanOrderListDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 300, 32);
    EXPECT_EQ(delegate.sizeHint(option, model.index(0)), QSize(300, 32));
    QImage image(300, 64, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    delegate.paint(&painter, option, model.index(0));
    option.rect = QRect(0, 32, 300, 32);
    delegate.paint(&painter, option, model.index(1));
    painter.end();
    EXPECT_EQ(image.pixelColor(200, 3), QColor("#2d4462")) << "the playing row";
    EXPECT_EQ(image.pixelColor(200, 35), QColor("#1d1d1d"));
    EXPECT_EQ(image.pixelColor(5, 16), QColor("#8befdb")) << "the playing marker";
    EXPECT_NE(image.pixelColor(5, 48), QColor("#8befdb"));
    const QImage thumb = OvTimecodePrePlanOrderListDelegate::picture("defaule_thumb.png").toImage();
    ASSERT_EQ(thumb.size(), QSize(48, 28));
    EXPECT_EQ(image.pixelColor(24 + 5, 34 + 5), thumb.pixelColor(5, 5)) << "the default thumbnail of a row without one";
}

// A sequence dialog body that answers a fixed record and notes what it was
// given.
class ScriptedSequenceBody : public OvDialogContentBase
{
public:
    ScriptedSequenceBody(st_TimeCodeSequenceStru *given, const st_TimeCodeSequenceStru &answer)
        : m_given(given), m_answer(answer)
    {
        resize(200, 100);
    }
    void setParam(void *param) override { *m_given = *static_cast<st_TimeCodeSequenceStru *>(param); }
    void getParam(void *result) override
    {
        auto *record = static_cast<st_TimeCodeSequenceStru *>(result);
        record->name = m_answer.name;
        record->items += m_answer.items;
    }

private:
    st_TimeCodeSequenceStru *m_given;
    st_TimeCodeSequenceStru m_answer;
};

class Panel : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        manager()->clear();
        settings()->setConfigValue(QStringLiteral("TimeCodeMode"), 0);
        panel = std::make_unique<OvTimecodeWidget>();
        panel->resize(374, 356);
    }
    void TearDown() override
    {
        OvTimeCodeListSetDlgSeam::install({});
        panel.reset();
        manager()->clear();
        settings()->removeConfigValue(QStringLiteral("TimeCodeMode"));
        Fixture::TearDown();
    }
    static OvTimeCodeManager *manager() { return OvTimeCodeManager::instance(); }
    OvTimecodeToolBox *box() const { return panel->toolBox(); }
    TimeCodePreplansOrder__ sequence(const QString &name, const QStringList &moments)
    {
        TimeCodePreplansOrder__ made(name, createGuid());
        for (const QString &moment : moments) {
            OvPrePlanMediaItem *prePlan = addPreplan(name + moment);
            TimeCodePreplan__ entry;
            entry.resourceid = prePlan->safeId();
            entry.name = TimeCodePreplan__::displayName(entry.resourceid);
            entry.unmomentString(moment);
            made.preplans.append(entry);
        }
        return made;
    }
    void addSequences(int count)
    {
        for (int i = 1; i <= count; ++i)
            ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(
                                                  sequence(QStringLiteral("S%1").arg(i), {"00:00:01:000"})))
                            .executed);
    }
    QList<bool> pagesShown() const
    {
        QList<bool> shown;
        for (int i = 0; i < box()->count(); ++i)
            shown << !box()->itemWidget(i)->isHidden();
        return shown;
    }
    QList<bool> boxesChecked() const
    {
        QList<bool> checked;
        for (int i = 0; i < box()->count(); ++i)
            checked << box()->itemButton(i)->isChecked();
        return checked;
    }
    void installDialog(const st_TimeCodeSequenceStru &answer)
    {
        OvTimeCodeListSetDlgSeam::install([this, answer](const QString &previous) {
            previousNames << previous;
            return new ScriptedSequenceBody(&given, answer);
        });
    }
    std::unique_ptr<OvTimecodeWidget> panel;
    st_TimeCodeSequenceStru given;
    QStringList previousNames;
};

TEST_F(Panel, ANewSequenceIsAddedLastWithItsTitleCurrentAndScrolledTo)
{
    addSequences(6);
    panel->show();
    const TimeCodePreplansOrder__ added = sequence(QStringLiteral("预案序列1"), {"00:00:03:000", "00:00:01:500", "--"});
    ASSERT_TRUE(OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(added)).executed);
    ASSERT_EQ(box()->count(), 7);
    OvTimecodeToolBoxButton *button = box()->itemButton(6);
    EXPECT_EQ(button->title(), QStringLiteral("预案序列1[3个]"));
    EXPECT_EQ(button->accessibleName(), button->title()) << "assistive tools read the title";
    EXPECT_EQ(box()->currentIndex(), 6);
    EXPECT_EQ(pagesShown(), (QList<bool>{false, false, false, false, false, false, true}));
    EXPECT_TRUE(button->isExpanded());
    EXPECT_FALSE(box()->itemButton(5)->isExpanded());
    const QRect seen(QPoint(0, panel->scrollArea()->verticalScrollBar()->value()),
                     panel->scrollArea()->viewport()->size());
    EXPECT_TRUE(seen.contains(button->geometry().translated(box()->pos())))
        << "the new header is scrolled into view";
    OvTimecodePrePlanOrderListModel *model = panel->pageModel(6);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->items().at(2).timeText, QStringLiteral("--:--:--:---"));
    EXPECT_EQ(model->items().at(0).name, QStringLiteral("[演出]预案序列100:00:03:000"));
    EXPECT_EQ(model->items().at(0).thumbnail.size(), QSize(48, 28));
    EXPECT_EQ(box()->itemWidget(6)->minimumHeight(), 3 * OvTimecodeWidget::rowHeight);
}

TEST_F(Panel, OnlyTheClickedItemUnfoldsAndAClickNeedsPressAndReleaseAtOnePointOfOnePart)
{
    addSequences(3);
    box()->setCurrentIndex(2);
    EXPECT_EQ(pagesShown(), (QList<bool>{false, false, true}));
    EXPECT_EQ(QList<bool>({box()->itemButton(0)->isExpanded(), box()->itemButton(1)->isExpanded(),
                           box()->itemButton(2)->isExpanded()}),
              (QList<bool>{false, false, true}));
    box()->setCurrentIndex(3);
    EXPECT_EQ(box()->currentIndex(), 2) << "an index out of range changes nothing";

    panel->show();
    OvTimecodeToolBoxButton *first = box()->itemButton(0);
    QSignalSpy clicked(first, &OvTimecodeToolBoxButton::buttonClicked);
    QSignalSpy switched(first, &OvTimecodeToolBoxButton::checkBoxClicked);
    const QPoint title = first->partRect(OvTimecodeToolBoxButton::Title).center();
    const QPoint arrow = first->partRect(OvTimecodeToolBoxButton::Arrow).center();
    const QPoint rule(title.x(), 1);
    QTest::mousePress(first, Qt::LeftButton, {}, title);
    QTest::mouseRelease(first, Qt::LeftButton, {}, arrow);
    QTest::mousePress(first, Qt::LeftButton, {}, title);
    QTest::mouseRelease(first, Qt::LeftButton, {}, title + QPoint(3, 0));
    QTest::mouseClick(first, Qt::LeftButton, {}, rule);
    QTest::mouseClick(first, Qt::RightButton, {}, title);
    first->menu()->hide();
    EXPECT_EQ(clicked.count(), 0) << "moved, from one part to another, on the rule or with the right button";
    EXPECT_EQ(switched.count(), 0);
    QTest::mouseClick(first, Qt::LeftButton, {}, title);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(box()->currentIndex(), 0);
    EXPECT_EQ(pagesShown(), (QList<bool>{true, false, false}));
    box()->setCurrentIndex(1);
    QTest::mouseClick(first, Qt::LeftButton, {}, arrow);
    EXPECT_EQ(clicked.count(), 2) << "the arrow unfolds too";
    EXPECT_EQ(box()->currentIndex(), 0);
    EXPECT_EQ(switched.count(), 0) << "neither touches the switch";
}

TEST_F(Panel, TheSwitchTakesAClickOnItselfOrSpaceAndTheBarFollowsItsWidth)
{
    addSequences(2);
    panel->show();
    OvTimecodeToolBoxButton *second = box()->itemButton(1);
    const QRect switchRect = second->partRect(OvTimecodeToolBoxButton::Switch);
    EXPECT_EQ(switchRect.size(), QSize(OvTimecodeToolBoxButton::switchWidth, OvTimecodeToolBoxButton::switchHeight));
    EXPECT_GT(switchRect.left(), second->partRect(OvTimecodeToolBoxButton::Title).left());
    EXPECT_EQ(switchRect.right() + 1 + 5 + OvTimecodeToolBoxButton::rightMargin, second->width())
        << "kept at the right end of the bar";
    // A press on the switch released off it is no click, as on a button.
    QTest::mousePress(second, Qt::LeftButton, {}, switchRect.center());
    QTest::mouseRelease(second, Qt::LeftButton, {}, second->partRect(OvTimecodeToolBoxButton::Title).center());
    EXPECT_EQ(manager()->orderInUse(), -1);
    QTest::mouseClick(second, Qt::LeftButton, {}, switchRect.center());
    EXPECT_EQ(manager()->orderInUse(), 1);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, true}));
    second->setFocus(Qt::TabFocusReason);
    QTest::keyClick(second, Qt::Key_Space);
    EXPECT_EQ(manager()->orderInUse(), -1) << "Space turns the focused switch off";
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, false}));
    const QImage drawn = second->grab().toImage();
    const QImage off = drawn.copy(switchRect);
    box()->setUsefulIndex(1);
    EXPECT_NE(second->grab().toImage().copy(switchRect), off) << "the switch is drawn as it is";
    EXPECT_EQ(drawn.pixelColor(second->partRect(OvTimecodeToolBoxButton::Title).topLeft()), QColor(0x1d, 0x1d, 0x1d));
    EXPECT_EQ(drawn.pixelColor(0, 0), QColor(0x0b, 0x0b, 0x0b)) << "the rule above";
}

TEST_F(Panel, ASwitchSetsTheSequenceInUseThroughItsCommandOnEveryBar)
{
    addSequences(3);
    box()->setCurrentIndex(0);
    box()->itemButton(1)->clickSwitch();
    EXPECT_EQ(manager()->orderInUse(), 1);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, true, false}));
    EXPECT_EQ(box()->currentIndex(), 1) << "the sequence in use unfolds";
    box()->itemButton(2)->clickSwitch();
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, false, true}));
    box()->setCurrentIndex(0);
    box()->itemButton(2)->clickSwitch();
    EXPECT_EQ(manager()->orderInUse(), -1);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, false, false}));
    EXPECT_EQ(box()->currentIndex(), 0) << "unchecking leaves the current item";

    box()->setUsefulIndex(1);
    QSignalSpy useful(box(), &OvTimecodeToolBox::usefulItemIndexChanged);
    box()->setUsefulIndex(5);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, false, false}));
    EXPECT_EQ(useful.count(), 1);
    EXPECT_EQ(useful.at(0).at(0).toInt(), -1);
    EXPECT_EQ(manager()->orderInUse(), -1) << "the manager follows the tool box";
}

TEST_F(Panel, RemovingItemsKeepsTheCurrentAndTheInUseItemOnTheirSequences)
{
    struct Case
    {
        int current;
        int inUse;
        int removed;
        int currentAfter;
        int inUseAfter;
        QList<int> announced;
    };
    const Case cases[] = {
        {2, 0, 2, 1, 0, {}},     // the current last one: the one before it
        {1, 2, 0, 0, 1, {}},     // an earlier one: both follow, nothing announced
        {0, 1, 1, 0, -1, {-1}},  // the one in use: none in use
        {2, 1, 5, 2, 1, {}},     // out of range: nothing
    };
    for (const Case &c : cases) {
        box()->clear();
        QTest::qWait(0);
        for (int i = 0; i < 3; ++i)
            box()->addItem(new QListView, QStringLiteral("S%1").arg(i));
        box()->setCurrentIndex(c.current);
        box()->setUsefulIndex(c.inUse);
        const QWidget *removed = box()->itemWidget(c.removed);
        QSignalSpy useful(box(), &OvTimecodeToolBox::usefulItemIndexChanged);
        box()->removeItem(c.removed);
        EXPECT_EQ(box()->currentIndex(), c.currentAfter) << "removing " << c.removed;
        EXPECT_EQ(box()->usefulIndex(), c.inUseAfter) << "removing " << c.removed;
        QList<int> announced;
        for (const QList<QVariant> &signal : useful)
            announced << signal.at(0).toInt();
        EXPECT_EQ(announced, c.announced) << "removing " << c.removed;
        for (int i = 0; i < box()->count(); ++i) {
            EXPECT_EQ(box()->itemButton(i)->index(), i);
            EXPECT_NE(box()->itemWidget(i), removed);
        }
    }
    box()->setUsefulIndex(0);
    QSignalSpy useful(box(), &OvTimecodeToolBox::usefulItemIndexChanged);
    box()->clear();
    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(box()->currentIndex(), -1);
    ASSERT_EQ(useful.count(), 1) << "clearing leaves none in use";
    box()->addItem(new QListView, QStringLiteral("S"));
    box()->setCurrentIndex(0);
    box()->setUsefulIndex(0);
    box()->removeItem(0);
    ASSERT_EQ(useful.count(), 3) << "so does removing the last item";
    EXPECT_EQ(useful.at(2).at(0).toInt(), -1);
}

TEST_F(Panel, DeletingTheSequenceInUseOrAnEarlierOneKeepsManagerAndBoxesTogether)
{
    addSequences(3);
    box()->itemButton(2)->clickSwitch();
    const QString inUse = manager()->orders().at(2).guid;
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("是"));
    panel->findChild<OvTimecodeToolBox *>()->deleteItemAction(0);
    EXPECT_EQ(answers.answered(), 1);
    ASSERT_EQ(manager()->orders().size(), 2);
    EXPECT_EQ(manager()->orders().at(manager()->orderInUse()).guid, inUse);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, true}));
    answers.clickButton(QStringLiteral("是"));
    emit box()->deleteItemAction(1);
    EXPECT_EQ(manager()->orderInUse(), -1);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false}));
    EXPECT_EQ(box()->count(), 1);
}

TEST_F(Panel, ADeletionNeedsAYesAndASequenceAtTheIndex)
{
    addSequences(2);
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("否"));
    emit box()->deleteItemAction(0);
    answers.pressKey(Qt::Key_Escape);
    emit box()->deleteItemAction(0);
    answers.clickButton(QStringLiteral("是"));
    emit box()->deleteItemAction(2);
    EXPECT_EQ(answers.answered(), 3);
    EXPECT_EQ(manager()->orders().size(), 2) << "No, closing the box and an index beyond delete nothing";
    EXPECT_EQ(box()->count(), 2);
}

TEST_F(Panel, TheDialogEntriesWaitForTheSequenceDialogAndThenAddAndEditThroughCommands)
{
    panel->show();
    QMenu *empty = box()->emptyAreaMenu();
    QSignalSpy asked(box(), &OvTimecodeToolBox::addItemAction);
    emit box()->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty->isVisible(); }));
    QAction *add = empty->actions().first();
    EXPECT_EQ(add->text(), QStringLiteral("新建序列..."));
    EXPECT_FALSE(add->isEnabled()) << "no sequence dialog yet";
    EXPECT_TRUE(add->toolTip().contains("OvTimeCodeListSetDlg"));
    empty->hide();

    const QString first = addPreplan(QStringLiteral("甲"))->safeId();
    const QString second = addPreplan(QStringLiteral("乙"))->safeId();
    installDialog({QStringLiteral("开场"), QString(), {{second, 3723004}, {first, -1}, {first, 90000000}}});
    emit box()->customContextMenuRequested(QPoint(5, 5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return empty->isVisible(); }));
    EXPECT_TRUE(add->isEnabled());
    OvDialogAutoAnswer answers;
    answers.clickButton(QStringLiteral("确认"));
    add->trigger();
    empty->hide();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toInt(), 0);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(given.name, QStringLiteral("预案序列1")) << "the manager's proposal";
    EXPECT_TRUE(given.guid.isEmpty());
    ASSERT_EQ(manager()->orders().size(), 1);
    const TimeCodePreplansOrder__ added = manager()->orders().first();
    EXPECT_FALSE(added.guid.isEmpty());
    QStringList moments;
    for (const TimeCodePreplan__ &entry : added.preplans)
        moments << entry.name + " " + entry.momentString();
    EXPECT_EQ(moments, (QStringList{"[演出]甲 01:00:00:000", "[演出]乙 01:02:03:004", "[演出]甲 --:--:--:---"}));
    EXPECT_EQ(box()->itemButton(0)->title(), QStringLiteral("开场[3个]"));

    // With items the free area offers nothing; a button's menu edits.
    emit box()->customContextMenuRequested(QPoint(5, 5));
    QTest::qWait(20);
    EXPECT_FALSE(empty->isVisible());
    installDialog({QStringLiteral("开场二"), QString(), {{second, 1000}}});
    answers.clickButton(QStringLiteral("确认"));
    emit box()->itemButton(0)->editItemAction(0);
    EXPECT_EQ(previousNames.last(), QStringLiteral("开场"));
    EXPECT_EQ(given.guid, added.guid);
    EXPECT_EQ(given.items.size(), 3) << "the dialog is given the stored entries";
    ASSERT_EQ(manager()->orders().size(), 1);
    EXPECT_EQ(manager()->orders().first().guid, added.guid) << "the edit keeps the sequence";
    EXPECT_EQ(manager()->orders().first().preplans.size(), 1) << "only the dialog's rows";
    EXPECT_EQ(box()->itemButton(0)->title(), QStringLiteral("开场二[1个]"));
    EXPECT_EQ(box()->itemButton(0)->accessibleName(), QStringLiteral("开场二[1个]"));

    answers.clickButton(QStringLiteral("取消"));
    emit box()->itemButton(0)->editItemAction(0);
    EXPECT_EQ(manager()->orders().first().name, QStringLiteral("开场二")) << "Cancel changes nothing";
}

TEST_F(Panel, TheDialogRecordConvertsBothWays)
{
    const QString gone = createGuid();
    const st_TimeCodeSequenceStru record{QStringLiteral("S"), QStringLiteral("{kept}"),
                                         {{gone, -1}, {gone, 86399999}, {gone, 0}, {gone, -5}}};
    const TimeCodePreplansOrder__ order = OvTimecodeWidget::toTimeCodePreplansOrder(record);
    EXPECT_EQ(order.guid, QStringLiteral("{kept}"));
    QStringList moments;
    for (const TimeCodePreplan__ &entry : order.preplans)
        moments << entry.momentString();
    EXPECT_EQ(moments, (QStringList{"00:00:00:000", "23:59:59:995", "23:59:59:999", "--:--:--:---"}))
        << "sorted, unset last; a negative time wraps back into the day";
    EXPECT_EQ(order.preplans.first().name, QStringLiteral("未知预案名"));
    EXPECT_EQ(order.preplans.first().resourceid, gone) << "a gone pre-plan keeps its GUID";
    const st_TimeCodeSequenceStru back = OvTimecodeWidget::toTimeCodeSequenceInfo(order);
    EXPECT_EQ(back.guid, QStringLiteral("{kept}"));
    QList<qint64> times;
    for (const st_TimeCodeSequenceStru::Item &item : back.items)
        times << item.timeMs;
    EXPECT_EQ(times, (QList<qint64>{0, 86399995, 86399999, -1}));
    EXPECT_FALSE(OvTimecodeWidget::toTimeCodePreplansOrder({}).guid.isEmpty()) << "a new sequence gets a GUID";
}

TEST_F(Panel, EditingTheSequenceInUseKeepsItsPlayingRowAndTheOthersLoseTheirs)
{
    TimeCodePreplansOrder__ first = sequence(QStringLiteral("一"), {"00:00:01:000", "00:00:02:000"});
    TimeCodePreplansOrder__ second = sequence(QStringLiteral("二"), {"00:00:01:000"});
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(first));
    OvCMD::executeCommand(std::make_shared<CmdImpl::TimeCodeCommand::AddOrder>(second));
    box()->itemButton(0)->clickSwitch();
    manager()->setCurrentPreplan(first.preplans.at(1).resourceid);
    EXPECT_EQ(marks(*panel->pageModel(0)).last(), "*" + first.preplans.at(1).name);
    panel->onCurrentTimeCodePreplanChanged(1, 0);
    first.preplans.prepend(first.preplans.takeLast());
    panel->setToolBoxItem(0, first);
    EXPECT_EQ(marks(*panel->pageModel(0)).first(), "*" + first.preplans.at(0).name) << "kept on the same row";
    panel->setToolBoxItem(1, second);
    EXPECT_EQ(marks(*panel->pageModel(1)), QStringList{second.preplans.at(0).name});
    EXPECT_EQ(box()->currentIndex(), 1);
    box()->itemButton(0)->clickSwitch();
    EXPECT_EQ(panel->pageModel(0)->playingItem().name, QString()) << "none in use, nothing plays";
}

TEST_F(Panel, TheHeaderShowsTheSelectedSourceAndItsTime)
{
    EXPECT_EQ(panel->typeText(), QStringLiteral("MTC"));
    panel->onTimeCodeStringChanged(OvTimecodeWidget::LTC, QStringLiteral("00:00:05:010"));
    EXPECT_EQ(panel->timeCodeText(), QStringLiteral("--:--:--:---")) << "the source not selected is ignored";
    emit manager()->timeCodeStringChanged(OvTimecodeWidget::MTC, QStringLiteral("00:00:06:020"));
    EXPECT_EQ(panel->timeCodeText(), QStringLiteral("00:00:06:020"));

    const auto sourceMessage = [this](int mode) {
        OvMsgEngine::instance()->sendMessage(OvTimecodeWidget::MsgTimeCodeSourceChanged,
                                             OvTimeCodeMessages::Source{mode, 1}, false);
        return panel->typeText() + " " + panel->timeCodeText();
    };
    EXPECT_EQ(sourceMessage(1), QStringLiteral("LTC --:--:--:---"));
    EXPECT_EQ(sourceMessage(7), QStringLiteral("TC --:--:--:---"));
    OvMsgEngine::instance()->sendMessage(OvTimecodeWidget::MsgTimeCodeSourceChanged, 1, false);
    EXPECT_EQ(panel->typeText(), QStringLiteral("TC")) << "a message of another shape changes nothing";

    settings()->setConfigValue(QStringLiteral("TimeCodeMode"), 1);
    OvTimecodeWidget ltcPanel;
    EXPECT_EQ(ltcPanel.typeText(), QStringLiteral("LTC"));
    EXPECT_EQ(manager()->panel(), &ltcPanel);
}

TEST_F(Panel, LoadedSequencesRebuildThePagesAndClearingEmptiesThem)
{
    addSequences(2);
    box()->itemButton(1)->clickSwitch();
    const OvDataPack saved = manager()->toPack();
    manager()->loadPack(saved);
    ASSERT_EQ(box()->count(), 2);
    EXPECT_EQ(box()->itemButton(0)->title(), QStringLiteral("S1[1个]"));
    EXPECT_EQ(manager()->orderInUse(), 1);
    EXPECT_EQ(boxesChecked(), (QList<bool>{false, true}));
    EXPECT_EQ(box()->currentIndex(), 1) << "the sequence in use is shown";
    emit manager()->timeCodeStringChanged(OvTimecodeWidget::MTC, QStringLiteral("00:00:06:020"));
    manager()->clear();
    EXPECT_EQ(box()->count(), 0);
    EXPECT_EQ(panel->timeCodeText(), QStringLiteral("--:--:--:---"));
    EXPECT_EQ(panel->typeText(), QStringLiteral("MTC"));
    panel.reset();
    EXPECT_EQ(manager()->panel(), nullptr);
}

TEST_F(Panel, APageMakesItsListViewOnlyWhenFirstShownAndItsRowsAreThereBefore)
{
    addSequences(3);
    manager()->loadPack(manager()->toPack());
    ASSERT_EQ(box()->count(), 3);
    EXPECT_EQ(box()->currentIndex(), 0);
    EXPECT_NE(panel->pageView(0), nullptr);
    EXPECT_EQ(panel->pageView(1), nullptr) << "a page never shown has no list view";
    ASSERT_NE(panel->pageModel(2), nullptr);
    EXPECT_EQ(panel->pageModel(2)->rowCount(), 1);
    EXPECT_EQ(box()->itemWidget(2)->minimumHeight(), OvTimecodeWidget::rowHeight);
    box()->itemButton(2)->clickSwitch();
    manager()->setCurrentPreplan(manager()->orders().at(2).preplans.at(0).resourceid);
    EXPECT_EQ(panel->pageModel(2)->playingItem().name, manager()->orders().at(2).preplans.at(0).name)
        << "the playing mark needs no list view";
    panel->show();
    box()->setCurrentIndex(2);
    QListView *view = panel->pageView(2);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model(), panel->pageModel(2));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(view->geometry(), box()->itemWidget(2)->rect()) << "the list view covers its page";
    EXPECT_GE(view->height(), OvTimecodeWidget::rowHeight);
    // A right click on the rows offers the page's menu.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(10, 10), view->viewport()->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(view->viewport(), &click);
    EXPECT_TRUE(box()->pageMenu()->isVisible());
    box()->pageMenu()->hide();
}

TEST(TimecodeSampleRows, SampleRowsAreNumberedWithOneOfThemPlaying)
{
    EXPECT_TRUE(OvTimecodeWidget::genListViewModelData_rand(0).isEmpty());
    const QList<TimecodePrePlanListItem__> rows = OvTimecodeWidget::genListViewModelData_rand(5);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows.at(4).name, QStringLiteral("预案#5"));
    EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto &r) { return r.playing; }), 1);
    EXPECT_EQ(rows.at(0).timeText.count(':'), 2);
}

} // namespace TimecodePanelTest
