#include "ui/plan/OvUpdatePrePlanWidget.h"

#include "ui/plan/OvUpdatePrePlanAskDlg.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvPrePlanMediaItem.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "dialogs/OvFrameDialog.h"
#include "ovconfig/OvConfiger.h"

#include <QCoreApplication>

namespace {

struct Question
{
    const char *title;
    const char *text;
};

const Question questions[] = {
    {QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "更新预案"), QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "使用当前配置覆盖原预案?")},
    {QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "更新主KV"), QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "使用当前配置覆盖原配置?")},
    {QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "更新图片式KV"), QT_TRANSLATE_NOOP("OvUpdatePrePlanWidget", "使用当前配置覆盖原配置?")},
};

QString translated(const char *text)
{
    return QCoreApplication::translate("OvUpdatePrePlanWidget", text);
}

bool confirmed(QWidget *parent, int type)
{
    if (type < 0 || type > 2)
        return false;
    auto *body = new OvUpdatePrePlanAskDlg;
    body->setQuestion(translated(questions[type].text));
    OvFrameDialog frame(translated(questions[type].title), body,
                        OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel), parent);
    return frame.exec() == OvFrameDialog::Ok;
}

} // namespace

void askUpdatePrePlan(QWidget *parent, OvPrePlanMediaItem *prePlan, int type)
{
    if (!prePlan)
        return;
    const bool noTip = OvConfiger::instance()->getConfigBool(QLatin1String(OvUpdatePrePlanAskDlg::noTipKey));
    if (!noTip && !confirmed(parent, type))
        return;
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    OvUserCallerImpl::instance()->updatePreplanFromStage(prePlan->safeId(), stage ? stage->safeId() : QString(),
                                                         type);
}
