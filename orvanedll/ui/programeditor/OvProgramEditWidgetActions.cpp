// What the editing area's controls do: play, pause and stop of the stages,
// the black toggle, the pre-edit output, the work mode, volume and mute,
// the screen list and editors, the KV keys and their binding menu, and the
// effect toggles of the effect keys.
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditShared.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/OvUserCallerImpl.h"
#include "commands/PreplanKVShortCutBind.h"
#include "displays/OvMonitorEditWidget.h"
#include "displays/OvMonitorEditWidgetW6.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvMonitorMarker.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QCursor>
#include <QMenu>

namespace {

using namespace OvProgramEdit;

constexpr int kvMenuFirstId = 21762;
constexpr int prePlanGroupType = 8;

void collectPrePlans(const OvMediaNode *node, QList<OvPrePlanMediaItem *> &out)
{
    for (OvMediaNode *child : node->children()) {
        if (auto *prePlan = qobject_cast<OvPrePlanMediaItem *>(child))
            out.append(prePlan);
        else
            collectPrePlans(child, out);
    }
}

// The pre-edit stage goes out, once the switch that runs has ended.
void outputPreedit(bool play)
{
    OvUserCallerImpl *caller = facade();
    if (!caller)
        return;
    if (!OvSwitchDetector::instance()->isIdle()) {
        showStatus(switchBusyText());
        return;
    }
    caller->preeditOutput(play);
}

} // namespace

void OvProgramEditWidget::buttonClicked(int id)
{
    OvUserCallerImpl *caller = facade();
    const bool real = setting("RealMode");
    switch (id) {
    case PlayId:
        if (caller)
            caller->playStages(real);
        break;
    case PauseId:
        if (caller)
            caller->pauseStages(real);
        break;
    case StopId:
        if (caller)
            caller->stopStages(real);
        break;
    case LoopId:
        if (OvProgramItem *program = canvasProgram())
            program->setLoop(!program->isLoop());
        break;
    case BlackId: {
        // The button shows the model's state; the command's message moves it.
        const bool black = setting("RT_BlackOutput");
        {
            const QSignalBlocker blocker(m_ui->pBtnBlack);
            m_ui->pBtnBlack->setChecked(black);
        }
        if (caller && OvSwitchDetector::instance()->isIdle())
            caller->setBlackOutput(!black);
        break;
    }
    default:
        break;
    }
    updatePlayCtrl();
}

void OvProgramEditWidget::onVolumeChanged(int value)
{
    if (OvUserCallerImpl *caller = facade(); caller && canvasProgram())
        caller->setGlobalVolume(value);
}

void OvProgramEditWidget::onDisableGlobalVoluneStateChanged(bool disabled)
{
    OvUserOperations::shared()->setGlobalMute(disabled);
}

void OvProgramEditWidget::onProjectEditModeChanged(QAbstractButton *button, bool checked)
{
    if (button == m_ui->realModeButton)
        OvUserOperations::shared()->setWorkMode(checked ? 1 : 0, false);
}

void OvProgramEditWidget::onBtnOutputClicked()
{
    outputPreedit(true);
}

QMenu *OvProgramEditWidget::createOutputMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("outputMenu"));
    menu->addAction(QStringLiteral("%1  %2").arg(tr("输出并播放"), QStringLiteral("Ctrl+Enter")), this,
                    [] { outputPreedit(true); });
    menu->addAction(tr("输出并暂停"), this, [] { outputPreedit(false); });
    return menu;
}

void OvProgramEditWidget::onBtnOutputMenuClicked()
{
    QMenu *menu = createOutputMenu();
    menu->exec(QCursor::pos());
    delete menu;
}

// ---------------------------------------------------------------- screens

void OvProgramEditWidget::onEditMonitor()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    if (!outputs)
        return;
    const bool w6 = setting("W6Mode");
    if (!w6)
        outputs->beginUpdate();
    OvDialogContentBase *body = w6 ? static_cast<OvDialogContentBase *>(new OvMonitorEditWidgetW6)
                                   : static_cast<OvDialogContentBase *>(new OvMonitorEditWidget);
    const RECT margins{16, 20, 16, 20};
    OvFrameDialog dialog(w6 ? tr("W6屏幕管理") : tr("屏幕管理"), body, this,
                         OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel | OvFrameDialog::Apply),
                         OvFrameDialog::Ok, OvFrameDialog::ResizeFlags(), true, margins);
    if (dialog.exec() == OvFrameDialog::Ok)
        dialog.getResult(nullptr);
    if (!w6)
        outputs->endUpdate();
    // The marks tell the displays apart while outputs are mapped; left up
    // after the editor they would cover the show.
    if (OvMonitorMarker *marks = OvMonitorMarker::instance(); marks && marks->isShowing())
        marks->hideMarks();
}

QMenu *OvProgramEditWidget::createScreenMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("screenMenu"));
    if (OvMonitorManager *outputs = OvMonitorManager::instance())
        for (OvMonitorItem *screen : outputs->screens())
            if (screen->isScreen())
                menu->addAction(screen->getInfo().name)->setData(QVariant::fromValue<QObject *>(screen));
    if (menu->actions().isEmpty())
        menu->addAction(tr("无屏幕"))->setData(QVariant::fromValue<QObject *>(nullptr));
    connect(menu, &QMenu::triggered, this, &OvProgramEditWidget::onSreenHighLight);
    return menu;
}

void OvProgramEditWidget::onDisplayScreenList()
{
    QMenu *menu = createScreenMenu();
    const QPoint cursor = QCursor::pos();
    menu->exec(QPoint(cursor.x(), cursor.y() - menu->sizeHint().height()));
    delete menu;
}

void OvProgramEditWidget::onSreenHighLight(QAction *action)
{
    auto *screen = action ? qobject_cast<OvMonitorItem *>(action->data().value<QObject *>()) : nullptr;
    OvRenderEditWidget *editor = renderEditWidget();
    if (!screen || !editor)
        return;
    const QList<OvRenderRectBase *> rects = screenRectsIn(editor, screen);
    if (rects.isEmpty())
        return;
    editor->keepSelection({rects.first()});
    editor->setRectSelected(rects.first(), true, false);
}

// ---------------------------------------------------------------- effect keys

// Switches the effect on where any file has it off, else off everywhere;
// files without the effect are left alone.
void OvProgramEditWidget::shortCutActOnFileEffect(int effectType)
{
    OvProgramItem *program = canvasProgram();
    if (!program)
        return;
    QList<std::pair<OvProgramFileItem *, bool>> holders;
    for (OvProgramFileItem *file : program->getAllFiles()) {
        OvRenderRectBase *rect = file->renderRect();
        if (!rect)
            continue;
        for (const auto &effect : rect->effectObjList())
            if (effect && int(effect->type()) == effectType) {
                holders.append({file, effect->getEffectEnabled()});
                break;
            }
    }
    const bool anyOff = std::any_of(holders.cbegin(), holders.cend(), [](const auto &holder) { return !holder.second; });
    for (const auto &[file, on] : holders)
        if (anyOff ? !on : on)
            OvProgramFileEffects::executeEnableEffect(file, effectType, anyOff);
}

// ---------------------------------------------------------------- KV keys

OvPrePlanMediaItem *OvProgramEditWidget::kvPrePlan(int index)
{
    return OvPrePlanMediaItem::kvOwner(OvPrePlanMediaItem::kvKeyText(index));
}

QList<OvPrePlanMediaItem *> OvProgramEditWidget::mainKvPrePlans()
{
    QList<OvPrePlanMediaItem *> found;
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    if (!library || !library->root())
        return found;
    std::function<OvMediaGroup *(const OvMediaNode *)> mainKvGroup = [&](const OvMediaNode *node) -> OvMediaGroup * {
        for (OvMediaNode *child : node->children()) {
            auto *group = qobject_cast<OvMediaGroup *>(child);
            if (!group)
                continue;
            const auto *parent = qobject_cast<const OvMediaGroup *>(group->parent());
            if (group->groupType() == prePlanGroupType && parent && parent->isReservedGroup())
                return group;
            if (OvMediaGroup *deeper = mainKvGroup(group))
                return deeper;
        }
        return nullptr;
    };
    OvMediaGroup *group = mainKvGroup(library->root());
    if (!group)
        if (auto *reserved = registered<OvMediaGroup>(OvMediaKinds::mainKvGroupId()))
            group = reserved;
    if (group)
        collectPrePlans(group, found);
    return found;
}

void OvProgramEditWidget::clickKvKey(int index)
{
    OvPrePlanMediaItem *prePlan = kvPrePlan(index);
    OvStageManager *stages = OvStageManager::instance();
    if (!prePlan || !stages)
        return;
    OvStageItem *stage = stages->stage(setting("RealMode") ? OvStageItem::realOutputGuid : OvStageItem::preeditGuid);
    if (stage)
        OvUserOperations::shared()->openPreplan(prePlan->safeId(), stage->guid(), 1, false);
}

void OvProgramEditWidget::showKvHoverTip(int index)
{
    OvUILIB::OvToolButton *buttons[] = {m_ui->btnKVRed, m_ui->btnKVGreen, m_ui->btnKVBlue};
    OvPrePlanMediaItem *prePlan = kvPrePlan(index);
    buttons[index]->setToolTip(prePlan ? tr("调用%1%2").arg(prePlan->name(), QStringLiteral("[%1]").arg(
                                                                                   OvPrePlanMediaItem::kvKeyText(index)))
                                       : tr("未关联主KV"));
}

OvDynamicMenu *OvProgramEditWidget::createKvBindingMenu()
{
    const QList<OvPrePlanMediaItem *> prePlans = mainKvPrePlans();
    if (prePlans.isEmpty())
        return nullptr;
    constexpr int root = kvMenuFirstId - 1;
    auto *menu = new OvDynamicMenu(QStringLiteral("KVPrePlanShortCutSet"), root,
                                   OvMenuEntryFunctions{{}, {}, [this](int id) { return menuKVChecked(id); },
                                                        [this](int id) { menuKVExec(id); }, {}});
    for (int i = 0; i < prePlans.size(); ++i)
        menu->addItem(root, kvMenuFirstId + i, 1, prePlans.at(i)->name(), QString(), OvDynamicMenu::checkMarkIconPath(),
                      true);
    return menu;
}

void OvProgramEditWidget::KVPrePlanShortChutSettingMenu()
{
    OvDynamicMenu *menu = createKvBindingMenu();
    if (!menu)
        return;
    menu->execAt(QCursor::pos());
    delete menu;
}

bool OvProgramEditWidget::menuKVChecked(int id) const
{
    const QList<OvPrePlanMediaItem *> prePlans = mainKvPrePlans();
    OvPrePlanMediaItem *bound = kvPrePlan(m_kvKeyIndex);
    const int at = prePlans.indexOf(bound);
    return bound && at >= 0 && id == kvMenuFirstId + at;
}

void OvProgramEditWidget::menuKVExec(int id)
{
    const QList<OvPrePlanMediaItem *> prePlans = mainKvPrePlans();
    const int at = id - kvMenuFirstId;
    if (at < 0 || at >= prePlans.size())
        return;
    OvPrePlanMediaItem *prePlan = prePlans.at(at);
    const int key = prePlan == kvPrePlan(m_kvKeyIndex) ? -1 : m_kvKeyIndex;
    OvCMD::executeCommand(std::make_shared<CmdImpl::Preplan::KVShortCutBind2>(prePlan, key));
}
