// The question before a pre-plan takes what the stage shows: asked unless
// "NoUpdatePrePlanConfirmationTip" is set, the update asked of the facade
// only when confirmed, and the switch stored through the settings command.
#include "ui/plan/OvUpdatePrePlanAskDlg.h"
#include "ui/plan/OvUpdatePrePlanWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"

#include "command/OvCommandBase.h"
#include "dialogs/OvFrameDialog.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "widgets/OvToolButton.h"

#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr int sysSettingCommand = 6;

struct AskTest : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvConfiger::instance()->removeConfigValue(QLatin1String(OvUpdatePrePlanAskDlg::noTipKey));
        group = manager.createGroup(createGuid(), QStringLiteral("预案"), 8, nullptr, -1, false, true);
        OvDataPack element;
        element.setName("PrePlan");
        element.setValue("name", QStringLiteral("cue"));
        element.setValue("guid", createGuid());
        element.appendChild(OvProgramItem::makeProgramPack(createGuid(), QStringLiteral("cue"), {createGuid()}));
        cue = dynamic_cast<OvPrePlanMediaItem *>(manager.addPrePlanItem(group, element));
        OvUserCallerImpl::instance()->setPostObserver(
            [this](const OvCMD::CommandPtr &command) { posted.append(command->type()); });
    }
    void TearDown() override { OvUserCallerImpl::instance()->setPostObserver({}); }
    // The facade was asked for the update: with no stage showing a program
    // it refuses and says so.
    static int updateRequests(const OvTest::LogCapture &log)
    {
        return log.linesContaining(QStringLiteral("updatePreplanFromStage")).size();
    }

    OvMediaLibraryManager manager;
    OvMediaGroup *group = nullptr;
    OvPrePlanMediaItem *cue = nullptr;
    QList<int> posted;
    OvDialogAutoAnswer answers;
    OvUpdatePrePlanWidget page;
};

} // namespace

TEST_F(AskTest, ConfirmingAsksTheFacadeForTheUpdateAndStoresTheSwitch)
{
    ASSERT_TRUE(cue);
    QString question;
    answers.run([&question](QWidget *dialog) {
        auto *body = dialog->findChild<OvUpdatePrePlanAskDlg *>();
        question = body->questionLabel()->text();
        body->notifySwitch()->setChecked(true);
        OvDialogAutoAnswer::click(dialog, QStringLiteral("确认"));
    });
    OvTest::LogCapture log;
    askUpdatePrePlan(&page, cue, 1);
    EXPECT_EQ(question, QStringLiteral("使用当前配置覆盖原配置?"));
    EXPECT_EQ(updateRequests(log), 1);
    EXPECT_EQ(posted, QList<int>{sysSettingCommand});
}

TEST_F(AskTest, CancelChangesNothing)
{
    answers.clickButton(QStringLiteral("取消"));
    OvTest::LogCapture log;
    askUpdatePrePlan(&page, cue, 0);
    EXPECT_EQ(answers.answered(), 1);
    EXPECT_EQ(updateRequests(log), 0);
    EXPECT_TRUE(posted.isEmpty());
}

TEST_F(AskTest, WithTheSwitchSetTheUpdateGoesWithoutAQuestionForAnyType)
{
    OvConfiger::instance()->setConfigValue(QLatin1String(OvUpdatePrePlanAskDlg::noTipKey), true);
    OvTest::LogCapture log;
    askUpdatePrePlan(&page, cue, 3);
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_EQ(updateRequests(log), 1);
}

TEST_F(AskTest, AnUnknownTypeOrNoPrePlanDoesNothing)
{
    OvTest::LogCapture log;
    askUpdatePrePlan(&page, cue, 3);
    askUpdatePrePlan(&page, nullptr, 0);
    EXPECT_EQ(answers.answered(), 0);
    EXPECT_EQ(updateRequests(log), 0);
}

namespace UpdatePrePlanTable {

// Every setting × type × answer: what is asked, and whether the update and
// the setting change are posted.
TEST_F(AskTest, TheOverwriteTable)
{
    enum Answer { None, Ok, OkTurningOn, Cancel };
    const struct
    {
        bool noTip;
        int type;
        Answer answer;
        const char *title;
        const char *question;
        int updates;
        QList<int> posts;
    } rows[] = {
        {false, 0, Ok, "更新预案", "使用当前配置覆盖原预案?", 1, {}},
        {false, 1, Ok, "更新主KV", "使用当前配置覆盖原配置?", 1, {}},
        {false, 2, OkTurningOn, "更新图片式KV", "使用当前配置覆盖原配置?", 1, {sysSettingCommand}},
        {false, 0, Cancel, "更新预案", "使用当前配置覆盖原预案?", 0, {}},
        {false, 2, Cancel, "更新图片式KV", "使用当前配置覆盖原配置?", 0, {}},
        {false, 3, None, "", "", 0, {}},
        {false, -1, None, "", "", 0, {}},
        {true, 0, None, "", "", 1, {}},
        {true, 2, None, "", "", 1, {}},
        {true, 3, None, "", "", 1, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "noTip " << row.noTip << " type " << row.type << " answer " << row.answer);
        OvConfiger::instance()->setConfigValue(QLatin1String(OvUpdatePrePlanAskDlg::noTipKey), row.noTip);
        posted.clear();
        QString title, question;
        const int answeredBefore = answers.answered();
        if (row.answer != None)
            answers.run([&, answer = row.answer](QWidget *dialog) {
                auto *frame = dialog->findChild<OvFrameDialog *>();
                title = frame ? frame->windowTitle() : QString();
                auto *body = dialog->findChild<OvUpdatePrePlanAskDlg *>();
                question = body->questionLabel()->text();
                if (answer == OkTurningOn)
                    body->notifySwitch()->setChecked(true);
                OvDialogAutoAnswer::click(dialog, answer == Cancel ? QStringLiteral("取消") : QStringLiteral("确认"));
            });
        OvTest::LogCapture log;
        askUpdatePrePlan(&page, cue, row.type);
        EXPECT_EQ(answers.answered() - answeredBefore, row.answer == None ? 0 : 1);
        EXPECT_EQ(title, QString::fromUtf8(row.title));
        EXPECT_EQ(question, QString::fromUtf8(row.question));
        EXPECT_EQ(updateRequests(log), row.updates);
        EXPECT_EQ(posted, row.posts);
        // A null pre-plan does nothing, whatever the setting.
        OvTest::LogCapture none;
        askUpdatePrePlan(&page, nullptr, row.type);
        EXPECT_EQ(updateRequests(none), 0);
    }
    EXPECT_EQ(answers.timedOut(), 0);
    // Written now: a save still queued when the program ends would run
    // after Qt's thread storage is gone.
    OvConfiger::instance()->removeConfigValue(QLatin1String(OvUpdatePrePlanAskDlg::noTipKey));
    OvConfiger::instance()->flush();
}

} // namespace UpdatePrePlanTable
