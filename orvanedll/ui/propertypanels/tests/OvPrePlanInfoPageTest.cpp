// The pre-plan page: what it shows of a pre-plan, each edit as the command
// that stores it (fades, name, shortcut, invoke type, time code), the time
// code announcements after the command stored the values, the blanking for
// another kind of item, the removal of the shown pre-plan, and the setting
// panel's page switches.
#include "PropertyPanelsTestSupport.h"

#include "ui/propertypanels/OvPrePlanInfoPage.h"
#include "ui/propertypanels/OvProgFileQuickSettingDlg.h"
#include "ui/propertypanels/OvProgramFileArgPage.h"
#include "ui/propertypanels/OvShortcutsDlg.h"
#include "ui/propertypanels/OvShortcutsEdit.h"

#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTimeEdit>

#include <tuple>

namespace PrePlanInfoPageCases {

using namespace PropertyPanelsTest;

// Hears the time-code announcements and notes what the pre-plan had stored
// when each arrived.
class TimeCodeListener : public QObject
{
public:
    TimeCodeListener()
    {
        for (int id : {2622, 2623, 2624})
            OvMsgEngine::instance()->subscribe(this, id);
    }
    ~TimeCodeListener() override { OvMsgEngine::instance()->removeReceiver(this); }
    struct Heard
    {
        int id;
        bool storedSend;
        qint64 storedOffset;
        bool storedLoop;
        qint64 storedPeriod;
    };
    QList<Heard> heard;

protected:
    void customEvent(QEvent *event) override
    {
        auto *any = dynamic_cast<OvAnyDataEvent *>(event);
        OvPrePlanMediaItem *prePlan = nullptr;
        if (auto *send = any->valueAs<std::tuple<bool, OvPrePlanMediaItem *>>())
            prePlan = std::get<1>(*send);
        else if (auto *offset = any->valueAs<std::tuple<qint64, OvPrePlanMediaItem *>>())
            prePlan = std::get<1>(*offset);
        else if (auto *loop = any->valueAs<std::tuple<qint64, bool, OvPrePlanMediaItem *>>())
            prePlan = std::get<2>(*loop);
        ASSERT_TRUE(prePlan) << "tuple of the wrong types for " << int(event->type());
        heard.append({int(event->type()), prePlan->timeCodeSend(), prePlan->timeCodeOffset(), prePlan->timeCodeLoop(),
                      prePlan->timeCodeLoopPeriod()});
    }
};

struct PageTest : PanelTest
{
    void SetUp() override
    {
        PanelTest::SetUp();
        video = addMedia(QStringLiteral("clip"), MT_Video);
        cue = prePlan(QStringLiteral("开场"), {{video}});
        ASSERT_TRUE(cue);
        panel.resize(341, 600);
        panel.show();
        QApplication::setActiveWindow(&panel);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
        select(cue);
        ASSERT_EQ(page()->currentPrePlan(), cue);
    }
    static void select(OvMediaItemBase *item)
    {
        OvMsgEngine::instance()->sendPointer(OvPrePlanInfoPage::ItemSelected, static_cast<void *>(item), false);
    }
    OvPrePlanInfoPage *page() const { return panel.prePlanPage(); }
    // Types the text into the widget and leaves it with Return.
    static void typeAndLeave(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(widget, text);
        QTest::keyClick(widget, Qt::Key_Return);
        turn();
    }

    OvMediaItemBase *video = nullptr;
    OvPrePlanMediaItem *cue = nullptr;
    OvProgFileQuickSettingDlg panel;
};

TEST_F(PageTest, SelectingAPrePlanShowsItOnPageOne)
{
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::PrePlanPage);
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(page()->lineEdit_proPlanName->text(), QStringLiteral("开场"));
    EXPECT_EQ(page()->label_proPlanName->text(), QStringLiteral("预案名称"));
    EXPECT_FALSE(page()->frame_playmode->isVisible());
    EXPECT_EQ(page()->fileList()->count(), 1);
    EXPECT_EQ(page()->lineEdit_proPlanName->maxLength(), 20);
}

TEST_F(PageTest, TheNameLabelAndPlayModeRowFollowTheKind)
{
    const struct
    {
        int dataType;
        int createType;
        const char *label;
        bool playModeRow;
    } cases[] = {{0, 0, "预案名称", false}, {0, 1, "主KV名称", false}, {1, 0, "节目名称", true},
                 {2, 0, "子节目名称", false}};
    for (const auto &test : cases) {
        OvPrePlanMediaItem *item = prePlan(QStringLiteral("kind"), {}, nullptr, test.dataType, test.createType);
        ASSERT_TRUE(item);
        select(item);
        EXPECT_EQ(page()->label_proPlanName->text(), QString::fromUtf8(test.label)) << test.dataType;
        EXPECT_EQ(page()->frame_playmode->isVisible(), test.playModeRow) << test.dataType;
        EXPECT_EQ(page()->fileList()->count(), 0) << "a pre-plan without files shows an empty list";
    }
}

TEST_F(PageTest, FadesAreStoredInWholeMilliseconds)
{
    typeAndLeave(page()->dbSpin_InDuration, QStringLiteral("2.3"));
    EXPECT_EQ(cue->inDuration(), 2300) << "2.3 s is not cut to 2299 ms";
    typeAndLeave(page()->dbSpin_OutDuration, QStringLiteral("0.7"));
    EXPECT_EQ(cue->outDuration(), 700);
    EXPECT_EQ(cue->inDuration(), 2300);
    EXPECT_DOUBLE_EQ(page()->dbSpin_InDuration->value(), 2.3) << "redrawn from the pre-plan";
    typeAndLeave(page()->dbSpin_InDuration, QStringLiteral("12"));
    EXPECT_LE(cue->inDuration(), 10000) << "the box stops at 10 s";
}

TEST_F(PageTest, TimesConvertBothWays)
{
    const struct
    {
        QTime time;
        qint64 ms;
    } cases[] = {{QTime(1, 2, 3, 4), 3723004}, {QTime(0, 0, 0, 0), 0}, {QTime(0, 10, 0, 0), 600000},
                 {QTime(23, 59, 59, 999), 86399999}};
    for (const auto &test : cases) {
        EXPECT_EQ(OvPrePlanInfoPage::msOfTime(test.time), test.ms);
        EXPECT_EQ(OvPrePlanInfoPage::timeOfMs(test.ms), test.time);
    }
}

TEST_F(PageTest, TimeCodeEditsCarryAllFourValuesAndAreAnnouncedOnceStored)
{
    TimeCodeListener listener;
    page()->btn_TimeCodeSend->click();
    turn();
    page()->te_timeCodeOffset->setTime(QTime(1, 2, 3, 4));
    emit page()->te_timeCodeOffset->editingFinished();
    page()->btn_TimeCodeLoop->click();
    turn();
    page()->te_timeCodeLoop->setTime(QTime(0, 0, 30, 0));
    emit page()->te_timeCodeLoop->editingFinished();
    turn();
    EXPECT_TRUE(cue->timeCodeSend());
    EXPECT_EQ(cue->timeCodeOffset(), 3723004);
    EXPECT_TRUE(cue->timeCodeLoop());
    EXPECT_EQ(cue->timeCodeLoopPeriod(), 30000);
    ASSERT_EQ(listener.heard.size(), 4);
    EXPECT_EQ(listener.heard[0].id, 2622);
    EXPECT_TRUE(listener.heard[0].storedSend) << "announced after the command stored it";
    EXPECT_EQ(listener.heard[1].id, 2623);
    EXPECT_EQ(listener.heard[1].storedOffset, 3723004);
    EXPECT_TRUE(listener.heard[1].storedSend) << "the offset edit kept the send flag";
    EXPECT_EQ(listener.heard[2].id, 2624);
    EXPECT_TRUE(listener.heard[2].storedLoop);
    EXPECT_EQ(listener.heard[2].storedOffset, 3723004) << "the loop edit kept the offset";
    EXPECT_EQ(listener.heard[3].id, 2624);
    EXPECT_EQ(listener.heard[3].storedPeriod, 30000);
    EXPECT_EQ(page()->te_timeCodeLoop->minimumTime(), QTime(0, 0, 10, 0));
}

TEST_F(PageTest, AnotherKindOfItemBlanksAndDisablesThePage)
{
    select(video);
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(page()->currentPrePlan(), cue) << "the pre-plan is still followed";
    EXPECT_TRUE(page()->lineEdit_proPlanName->text().isEmpty());
    EXPECT_EQ(OvPrePlanInfoPage::msOfTime(page()->te_timeCodeLoop->time()), 600000);
    EXPECT_EQ(OvPrePlanInfoPage::msOfTime(page()->te_timeCodeOffset->time()), 0);
    EXPECT_EQ(page()->fileList()->count(), 0);
    select(cue);
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(page()->fileList()->count(), 1);
}

TEST_F(PageTest, TheNameIsSentOnlyWhenTypedAndNeverEmpty)
{
    page()->lineEdit_proPlanName->setFocus();
    emit page()->lineEdit_proPlanName->editingFinished();
    EXPECT_EQ(cue->name(), QStringLiteral("开场"));
    typeAndLeave(page()->lineEdit_proPlanName, QStringLiteral("Finale"));
    EXPECT_EQ(cue->name(), QStringLiteral("Finale"));
    page()->lineEdit_proPlanName->setFocus();
    QTest::keyClick(page()->lineEdit_proPlanName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(page()->lineEdit_proPlanName, Qt::Key_Delete);
    QTest::keyClick(page()->lineEdit_proPlanName, Qt::Key_Return);
    EXPECT_EQ(cue->name(), QStringLiteral("Finale"));
    EXPECT_EQ(page()->lineEdit_proPlanName->text(), QStringLiteral("Finale")) << "the stored name comes back";
}

TEST_F(PageTest, AShortcutKeyIsBoundThroughTheCommandAndShown)
{
    QTest::mouseClick(page()->lineEdit_shortCut, Qt::LeftButton);
    ASSERT_TRUE(page()->lineEdit_shortCut->isCapturing());
    QTest::keyClick(page()->lineEdit_shortCut->editor(), Qt::Key_5);
    turn();
    EXPECT_EQ(cue->shortcut(), QStringLiteral("5"));
    EXPECT_EQ(page()->lineEdit_shortCut->text(), QStringLiteral("5"));
    // Another pre-plan's shortcut never reaches the field.
    OvPrePlanMediaItem *other = prePlan(QStringLiteral("other"), {});
    other->bindShortcut(QStringLiteral("7"), false);
    EXPECT_EQ(page()->lineEdit_shortCut->text(), QStringLiteral("5"));
}

TEST_F(PageTest, TheInvokeTypeFollowsTheRadioButtons)
{
    page()->btnInsert->click();
    turn();
    EXPECT_EQ(cue->invokeType(), 1);
    EXPECT_TRUE(page()->btnInsert->isChecked());
    page()->btnNormal->click();
    turn();
    EXPECT_EQ(cue->invokeType(), 0);
}

TEST_F(PageTest, RemovingTheShownPrePlanEmptiesThePageAndShowsPageZero)
{
    OvPrePlanMediaItem *other = prePlan(QStringLiteral("other"), {});
    ASSERT_TRUE(manager.removeItem(other));
    turn();
    EXPECT_EQ(page()->currentPrePlan(), cue) << "another pre-plan's removal changes nothing";
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::PrePlanPage);
    ASSERT_TRUE(manager.removeItem(cue));
    turn();
    EXPECT_EQ(page()->currentPrePlan(), nullptr);
    EXPECT_EQ(page()->fileList()->count(), 0);
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::ProgramFilePage);
    auto *filePage = qobject_cast<OvProgramFileArgPage *>(panel.page(OvProgFileQuickSettingDlg::ProgramFilePage));
    ASSERT_TRUE(filePage);
    EXPECT_TRUE(filePage->coverLabel()->isVisible()) << "page zero shows no file";
}

TEST_F(PageTest, ClosingTheProjectEmptiesOnlyTheFileList)
{
    ASSERT_EQ(page()->fileList()->count(), 1);
    projects.closeProject();
    turn();
    EXPECT_EQ(page()->fileList()->count(), 0);
    EXPECT_TRUE(page()->fileRows().isEmpty());
    EXPECT_EQ(page()->lineEdit_proPlanName->text(), QStringLiteral("开场")) << "the fields keep their values";
}

TEST_F(PageTest, ThePanelShowsTheAskedPageAndIgnoresOthers)
{
    OvMsgEngine::instance()->sendMessage(OvProgFileQuickSettingDlg::ShowPage, std::any(2), false);
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::W6InputPage);
    OvMsgEngine::instance()->sendMessage(OvProgFileQuickSettingDlg::ShowPage, std::any(7), false);
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::W6InputPage) << "no page 7";
    select(cue);
    EXPECT_EQ(panel.currentPage(), OvProgFileQuickSettingDlg::PrePlanPage);
}

TEST_F(PageTest, EveryFieldIsReachedWithTab)
{
    const QList<QWidget *> fields{page()->lineEdit_proPlanName, page()->lineEdit_shortCut, page()->dbSpin_InDuration,
                                  page()->dbSpin_OutDuration,   page()->btn_TimeCodeSend,  page()->te_timeCodeOffset,
                                  page()->btn_TimeCodeLoop,     page()->te_timeCodeLoop};
    page()->lineEdit_proPlanName->setFocus();
    QSet<QWidget *> reached;
    for (int step = 0; step < 40; ++step) {
        reached.insert(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    for (QWidget *field : fields) {
        bool found = false;
        for (QWidget *widget : reached)
            found = found || widget == field || (widget && field->isAncestorOf(widget));
        EXPECT_TRUE(found) << field->objectName().toStdString();
    }
}

} // namespace PrePlanInfoPageCases

namespace PrePlanInfoPageCases {

// Under the list's look a file's name is drawn white, and red once its file
// is lost, as the rows tell the operator.
TEST_F(PageTest, FileNamesAreWhiteAndRedForALostFile)
{
    OvMediaItemBase *lost = addMedia(QStringLiteral("gone"), MT_Video);
    lost->setSourceState(6);
    OvPrePlanMediaItem *both = prePlan(QStringLiteral("两段"), {{video}, {lost}});
    select(both);
    turn();
    ASSERT_EQ(page()->fileRows().size(), 2);
    // The share of a colour among the pixels brighter than the background.
    auto share = [](QLabel *label, bool red) {
        const QImage image = label->grab().toImage();
        int lit = 0, matching = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.red() < 120 && c.green() < 120 && c.blue() < 120)
                    continue;
                ++lit;
                const bool isRed = c.red() > 150 && c.green() < 90 && c.blue() < 90;
                matching += red == isRed;
            }
        return lit ? double(matching) / lit : 0.0;
    };
    EXPECT_GT(share(page()->fileRows()[0]->content()->nameLabel(), false), 0.9) << "a white name";
    EXPECT_GT(share(page()->fileRows()[1]->content()->nameLabel(), true), 0.9) << "a red name";
}

} // namespace PrePlanInfoPageCases
