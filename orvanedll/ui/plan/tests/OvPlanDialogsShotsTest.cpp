// The play-list, time-code sequence and overwrite dialogs as an operator
// meets them, in Chinese and English on both screen sizes (PlanDialogShots).
#include "PlanDialogShots.h"
#include "PlanDialogsTestSupport.h"

#include "ui/plan/OvExportProject.h"
#include "ui/plan/OvPlayListSettingDlg.h"
#include "ui/plan/OvTimeCodeListSetDlg.h"
#include "ui/plan/OvUpdatePrePlanAskDlg.h"

#include "control/external/st_TimeCodeSequenceStru.h"

#include <QTreeWidget>

namespace PlanDialogsShotsTest {

struct PlanDialogsShots : PlanDialogsTest::LibraryFixture
{
};

TEST_F(PlanDialogsShots, ThePlayListDialog)
{
    OvMediaItemBase *clip = video(QStringLiteral("opening"), 8000);
    OvMediaItemBase *still = picture(QStringLiteral("poster"), 5000);
    PlanDialogShots::look(QStringLiteral("playlist"), [&] {
        auto *body = new OvPlayListSettingDlg;
        auto frame = std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvMediaLibWidget", "添加播放列表"),
                                                     body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        body->setParam(nullptr);
        body->appendMediaItem(clip);
        body->appendMediaItem(still);
        body->playTree()->topLevelItem(1)->setSelected(true);
        return frame;
    });
}

TEST_F(PlanDialogsShots, TheSequenceDialog)
{
    OvPrePlanMediaItem *first = prePlan(QStringLiteral("Opening"));
    OvPrePlanMediaItem *second = prePlan(QStringLiteral("Finale"));
    PlanDialogShots::look(QStringLiteral("sequence"), [&] {
        auto *body = new OvTimeCodeListSetDlg;
        auto frame = std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvTimecodeWidget", "新建时间序列码"),
                                                     body, OvFrameDialog::Ok | OvFrameDialog::Cancel);
        st_TimeCodeSequenceStru record{QStringLiteral("Show"), QString(), {{first->safeId(), 3723004}, {second->safeId(), -1}}};
        frame->initDialog(&record);
        return frame;
    });
}

TEST_F(PlanDialogsShots, TheOverwriteQuestion)
{
    PlanDialogShots::look(QStringLiteral("overwrite"), [] {
        auto *body = new OvUpdatePrePlanAskDlg;
        body->setQuestion(QCoreApplication::translate("OvUpdatePrePlanWidget", "使用当前配置覆盖原预案?"));
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OvUpdatePrePlanWidget", "更新预案"), body,
                                               OvFrameDialog::Ok | OvFrameDialog::Cancel);
    });
}

TEST_F(PlanDialogsShots, TheProjectExport)
{
    PlanDialogShots::look(QStringLiteral("export"), [] {
        auto *body = new OvExportProject;
        body->findChild<QLineEdit *>(QStringLiteral("lineEdit_2"))->setText(QStringLiteral("/srv/shows"));
        return std::make_unique<OvFrameDialog>(QCoreApplication::translate("OrvaneWindow", "工程打包"), body,
                                               OvFrameDialog::Ok | OvFrameDialog::Cancel);
    });
}

} // namespace PlanDialogsShotsTest
