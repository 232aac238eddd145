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
