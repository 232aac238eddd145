// The save-as-pre-plan and new-group bodies: suggestions from the current
// program's media, blank names refused with a box titled by the active
// group's kind (also without an active group), the "不再提醒" switch posted
// once and only when changed on Ok, and the new-group name table against the
// program groups.
#include "ui/programeditor/OvAddPrePlanDlg.h"
#include "ui/programeditor/OvAddProgramDlg.h"
#include "ui/programeditor/st_SavePrePlanParam.h"
#include "ui/plan/tests/PlanDialogsTestSupport.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"

#include "command/OvCommandBase.h"
#include "dialogs/OvFrameDialog.h"
#include "invoker/InvokerHelper.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "support/OvDialogAutoAnswer.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace PlanNameDialogsTest {

constexpr int sysSettingCommand = 6;

using PlanDialogsTest::noteBox;
using Box = PlanDialogsTest::SeenBox;

struct PlanNameDialogs : ::testing::Test
{
    static void SetUpTestSuite()
    {
        static QTemporaryDir root;
        OvConfiger::setDefaultRegRoot(root.path());
    }
    void SetUp() override
    {
        InvokerHelper::initOnLoad();
        OvConfiger::instance()->removeConfigValue(QLatin1String(OvAddPrePlanDlg::noTipKey));
        prePlans = manager.createGroup(createGuid(), QStringLiteral("播放预案"), 8, nullptr, -1, false, true);
        mainKv = manager.createGroup(OvMediaGroup::reservedGroupId(), QStringLiteral("主KV"), 8, prePlans, -1, false,
                                     true);
        cues = manager.createGroup(createGuid(), QStringLiteral("Cues"), 8, prePlans, -1, false, true);
        programs = manager.createGroup(createGuid(), QStringLiteral("节目"), 256, nullptr, -1, false, true);
        manager.createGroup(createGuid(), QStringLiteral("Intro"), 256, programs, -1, false, true);
        media = manager.createGroup(createGuid(), QStringLiteral("素材"), 1, nullptr, -1, false, true);
        OvUserCallerImpl::instance()->setPostObserver(
            [this](const OvCMD::CommandPtr &command) { posted.append(command->type()); });
    }
    void TearDown() override { OvUserCallerImpl::instance()->setPostObserver({}); }

    OvMediaLibraryManager manager;
    OvMediaGroup *prePlans = nullptr;
    OvMediaGroup *mainKv = nullptr;
    OvMediaGroup *cues = nullptr;
    OvMediaGroup *programs = nullptr;
    OvMediaGroup *media = nullptr;
    QList<int> posted;
    OvDialogAutoAnswer answers;
};

TEST(PlanNameSuggestions, UniqueCompleteBaseNamesInOrder)
{
    const QStringList paths = {"/m/x.mp4", "/m/a.b.mp4", "/n/x.png", "", "/m/.hidden", "/m/y"};
    EXPECT_EQ(OvAddPrePlanDlg::uniqueBaseNames(paths), (QStringList{"x", "a.b", "y"}));
}

TEST_F(PlanNameDialogs, ABlankPrePlanNameIsRefusedByTheActiveGroupsKind)
{
    const struct
    {
        OvMediaGroup *active;
        const char *title;
        const char *text;
    } rows[] = {
        {mainKv, "另存为主KV", "主KV名称为空"},
        {cues, "另存为播放预案", "预案名称为空"},
        {media, "另存为节目", "节目名称为空"},
        // No active group: the opener's title, and still a box.
        {nullptr, "另存为播放预案", "名称为空"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title);
        manager.setActiveGroup(row.active);
        auto *body = new OvAddPrePlanDlg;
        OvFrameDialog frame(QStringLiteral("另存为播放预案"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        body->setName(QStringLiteral("   "));
        QList<Box> seen;
        answers.run(noteBox(seen));
        EXPECT_FALSE(body->onOk());
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first().title, QString::fromUtf8(row.title));
        EXPECT_TRUE(seen.first().texts.contains(QString::fromUtf8(row.text))) << seen.first().texts.join('|').toStdString();
    }
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_EQ(answers.timedOut(), 0);
}

TEST_F(PlanNameDialogs, ANameIsReturnedAsTypedWithTheSwitchPostedOnlyWhenChanged)
{
    manager.setActiveGroup(cues);
    const struct
    {
        bool stored;
        bool turned;
        QList<int> posts;
    } rows[] = {{false, false, {}}, {false, true, {sysSettingCommand}}, {true, true, {}}, {true, false, {sysSettingCommand}}};
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "stored " << row.stored << " turned " << row.turned);
        OvConfiger::instance()->setConfigValue(QLatin1String(OvAddPrePlanDlg::noTipKey), row.stored);
        posted.clear();
        OvAddPrePlanDlg body;
        EXPECT_EQ(body.notifySwitch()->isChecked(), row.stored);
        st_SavePrePlanParam in{QStringLiteral(" Show "), true};
        body.setParam(&in);
        body.notifySwitch()->setChecked(row.turned);
        EXPECT_TRUE(body.onOk());
        st_SavePrePlanParam out{QString(), true};
        body.getParam(&out);
        EXPECT_EQ(out.name, QStringLiteral(" Show ")) << "untrimmed";
        EXPECT_FALSE(out.insert) << "the hidden row keeps 主节目";
        EXPECT_EQ(posted, row.posts);
    }
}

TEST_F(PlanNameDialogs, CancelPostsNothingAndTheComboSuggestsButAddsNothingTyped)
{
    OvAddPrePlanDlg body;
    body.notifySwitch()->setChecked(true);
    body.onCancel();
    EXPECT_TRUE(posted.isEmpty());
    EXPECT_FALSE(body.findChild<QWidget *>(QStringLiteral("frame"))->isVisibleTo(&body));
    EXPECT_EQ(body.nameBox()->insertPolicy(), QComboBox::NoInsert);
    EXPECT_TRUE(body.nameBox()->isEditable());
    EXPECT_EQ(body.height(), 70);
}

TEST_F(PlanNameDialogs, TheNewGroupNameTable)
{
    const struct
    {
        OvMediaGroup *active;
        const char *name;
        const char *refusal; // empty: accepted
        const char *title;
    } rows[] = {
        {programs, "  ", "节目分组名称为空", "新建节目分组"},
        {cues, "", "预案分组名称为空", "新建预案分组"},
        {programs, "Intro", "与其他组名称相同", "新建节目分组"},
        {programs, " Intro ", "与其他组名称相同", "新建节目分组"},
        {cues, "Intro", "与其他组名称相同", "新建预案分组"},
        {programs, "intro", "", ""},
        {cues, "Cues", "", ""},
        {nullptr, "Intro", "与其他组名称相同", "新建子节目分组"},
        {nullptr, " ", "节目分组名称为空", "新建子节目分组"},
        {nullptr, " Encore ", "", ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        manager.setActiveGroup(row.active);
        auto *body = new OvAddProgramDlg;
        OvFrameDialog frame(QStringLiteral("新建子节目分组"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        QString proposal = QString::fromUtf8(row.name);
        frame.initDialog(&proposal);
        QList<Box> seen;
        const bool accepted = *row.refusal == 0;
        if (!accepted)
            answers.run(noteBox(seen));
        EXPECT_EQ(body->onOk(), accepted);
        if (accepted) {
            QString result;
            frame.getResult(&result);
            EXPECT_EQ(result, QString::fromUtf8(row.name)) << "untrimmed";
            continue;
        }
        ASSERT_EQ(seen.size(), 1);
        EXPECT_EQ(seen.first().title, QString::fromUtf8(row.title));
        EXPECT_TRUE(seen.first().texts.contains(QString::fromUtf8(row.refusal)))
            << seen.first().texts.join('|').toStdString();
    }
    EXPECT_EQ(answers.timedOut(), 0);
}

} // namespace PlanNameDialogsTest

#include "ui/plan/tests/PlanDialogShots.h"

namespace PlanNameDialogsShotsTest {

using PlanNameDialogsTest::PlanNameDialogs;

TEST_F(PlanNameDialogs, TheSaveAndNewGroupDialogsAsTheOperatorMeetsThem)
{
    PlanDialogShots::look(QStringLiteral("saveplan"), [] {
        auto *body = new OvAddPrePlanDlg;
        body->setLabelText(QCoreApplication::translate("OvProgramEditWidget", "预案名称 :"));
        body->setName(QStringLiteral("opening"));
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvProgramEditWidget", "另存为播放预案"),
                                               body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
    });
    PlanDialogShots::look(QStringLiteral("saveprogram"), [] {
        auto *body = new OvAddPrePlanDlg;
        body->setLabelText(QCoreApplication::translate("OvContainerWidgetBase", "节目名称 :"));
        body->setInvokeChoiceVisible(true);
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvContainerWidgetBase", "另存为节目"), body,
                                               OvFrameDialog::Ok | OvFrameDialog::Cancel);
    });
    PlanDialogShots::look(QStringLiteral("newgroup"), [] {
        auto *body = new OvAddProgramDlg;
        body->setLabelText(QCoreApplication::translate("OvContainerWidgetBase", "分组名称 :"));
        body->setName(QStringLiteral("Encore"));
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvContainerWidgetBase", "新建节目分组"),
                                               body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
    });
}

} // namespace PlanNameDialogsShotsTest
