#include "ui/mainwindow/OvMainToolBarActions.h"

#include "ui/OvDeviceSelectionWidget.h"
#include "ui/mainwindow/OvMainWindowPictures.h"

#include "commands/OvUserCallerImpl.h"
#include "dialogs/OvDialogContentBase.h"
#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "media/OvProgramFileItemBase.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellExtensions.h"
#include "shell/OvShortCutManager.h"
#include "shell/OvStationRelations.h"
#include "shell/OvToolBar.h"
#include "shell/OvUnavailableNotice.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QToolButton>

namespace {

enum Role { ControlEnd = 1, Master = 2, Backup = 4, Slave = 8 };

const QString toolbarPictures = QStringLiteral(":/toolbar/Resources/toolbar/");
const QString controlPictures = QStringLiteral(":/control/Resources/control/");

QAction *newAction(OvToolBar *bar, const QString &name, const QString &text)
{
    auto *action = new QAction(text, bar);
    action->setObjectName(name);
    return action;
}

// A button that fires the application shortcut of its key: the key, the
// button and the main menu reach one handler.
void addShortcutButton(OvToolBar *bar, const char *name, const QString &word, const QString &key,
                       const QString &picture)
{
    QAction *action = newAction(bar, QString::fromLatin1(name), QStringLiteral("%1[%2]").arg(word, key));
    addActionToolButton(bar, picture, {action}, [key](QAction *) { OvShortCutManager::instance()->activate(key); });
}

void addSeparatorGap(OvToolBar *bar)
{
    bar->addSeparator();
    auto *gap = new QWidget(bar);
    gap->setFixedWidth(6);
    gap->setStyleSheet(QStringLiteral("background:transparent;"));
    bar->addWidget(gap);
}

struct StationButton
{
    const char *name;
    const char *offText;
    const char *onText;
    const char *offPicture;
    const char *onPicture;
    int mask;
    int menuId;
};

const StationButton stationButtons[] = {
    {"actionConnectControlled", QT_TRANSLATE_NOOP("OvToolBar", "连接受控端"), QT_TRANSLATE_NOOP("OvToolBar", "断开受控端"),
     "btn_controlled_dis_nor_hot_pre.png", "btn_selcontrolled_dis_nor_hot_pre.png", Master, 2310},
    {"actionConnectSlaves", QT_TRANSLATE_NOOP("OvToolBar", "连接从端"), QT_TRANSLATE_NOOP("OvToolBar", "断开主从连接"),
     "btn_annex_dis_nor_hot_pre.png", "btn_selannex_dis_nor_hot_pre.png", Slave, 1112},
    {"actionConnectBackups", QT_TRANSLATE_NOOP("OvToolBar", "连接备端"), QT_TRANSLATE_NOOP("OvToolBar", "断开主备连接"),
     "btn_backup_dis_nor_hot_pre.png", "btn_selbackup_dis_nor_hot_pre.png", Backup, 1111},
};

QAction *addStationButton(OvToolBar *bar, const StationButton &b)
{
    QAction *action = newAction(bar, QString::fromLatin1(b.name), OvMainToolBarActions::tr(b.offText));
    QPointer<QAction> guarded(action);
    addToggleToolButton(bar, toolbarPictures + QLatin1String(b.offPicture), toolbarPictures + QLatin1String(b.onPicture),
                        action, [guarded, b](bool on) {
                            OvStationRelations::shared()->autoBuildRelations(b.mask, on);
                            if (guarded)
                                guarded->setText(OvMainToolBarActions::tr(on ? b.onText : b.offText));
                        });
    bar->setMenuAction(b.menuId, action, OvToolBar::MenuRun::Toggle);
    if (!OvStationRelations::isInstalled()) {
        action->setEnabled(false);
        action->setToolTip(OvUnavailableNotice::needs(OvMainToolBarActions::tr("多机联网")));
    }
    return action;
}

void addFrameRateButton(OvToolBar *bar)
{
    const bool shown = OvConfiger::instance()->getConfigBool(QStringLiteral("ShowFPS"));
    QAction *action = newAction(bar, QStringLiteral("actionShowFps"),
                                shown ? OvMainToolBarActions::tr("隐藏帧率") : OvMainToolBarActions::tr("显示帧率"));
    QPointer<QAction> guarded(action);
    addToggleToolButton(bar, toolbarPictures + QStringLiteral("btn_fpsclose_dis_nor_hot_pre.png"),
                        toolbarPictures + QStringLiteral("btn_fpsopen_dis_nor_hot_pre.png"), action,
                        [guarded](bool on) { OvMainToolBarActions::applyShowFps(guarded, on); });
    bar->setMenuAction(1114, action, OvToolBar::MenuRun::Toggle);
    action->setChecked(shown);
}

QAction *addPushButton(OvToolBar *bar, const char *name, const QString &text, const QString &picture, int menuId,
                       const std::function<void()> &run)
{
    QAction *action = newAction(bar, QString::fromLatin1(name), text);
    addActionToolButton(bar, picture, {action}, [run](QAction *) { run(); });
    bar->setMenuAction(menuId, action, OvToolBar::MenuRun::Trigger);
    return action;
}

} // namespace

void OvMainToolBarActions::fill(OvToolBar *bar)
{
    OvMainWindowPictures::ensureLoaded();
    addShortcutButton(bar, "actionNewProject", tr("新建工程"), QStringLiteral("Ctrl+N"),
                      toolbarPictures + QStringLiteral("btn_xinjiangongcheng_dis_nor_hot_pre.png"));
    addShortcutButton(bar, "actionOpenProject", tr("打开工程"), QStringLiteral("Ctrl+O"),
                      toolbarPictures + QStringLiteral("btn_dakaigongcheng_dis_nor_hot_pre.png"));
    addShortcutButton(bar, "actionSaveProject", tr("保存工程"), QStringLiteral("Ctrl+S"),
                      toolbarPictures + QStringLiteral("btn_baocuigongcheng_dis_nor_hot_pre.png"));
    bar->addSeparator();
    addShortcutButton(bar, "actionZoomIn", tr("画布+"), QStringLiteral("Ctrl++"),
                      controlPictures + QStringLiteral("btn_fangda_dis_nor_hot_press.png"));
    addShortcutButton(bar, "actionZoomOut", tr("画布-"), QStringLiteral("Ctrl+-"),
                      controlPictures + QStringLiteral("btn_suoxiao_dis_nor_hot_press.png"));
    addShortcutButton(bar, "actionBackToOrigin", tr("回原点"), QStringLiteral("Ctrl+R"),
                      controlPictures + QStringLiteral("btn_huiyuandian_dis_nor_hot_press.png"));
    addSeparatorGap(bar);
    addFrameRateButton(bar);
    QPointer<OvToolBar> guardedBar(bar);
    addPushButton(bar, "actionBrightness", tr("全局输出亮度/对比度"),
                  toolbarPictures + QStringLiteral("btn_liangdu_dis_nor_hot_pre.png"), 1110,
                  [guardedBar] { showBrightnessDialog(guardedBar); });
    addPushButton(bar, "actionOpenAllOutputs", tr("打开全部显示口"),
                  toolbarPictures + QStringLiteral("btn_dakaixianshikou_dis_nor_hot_pre.png"), 1036,
                  [] { OvUserCallerImpl::instance()->setAllMonitorsEnabled(true); });
    addPushButton(bar, "actionCloseAllOutputs", tr("关闭全部显示口"),
                  toolbarPictures + QStringLiteral("btn_guanbixianshikou_dis_nor_hot_pre.png"), 1037,
                  [] { OvUserCallerImpl::instance()->setAllMonitorsEnabled(false); });
    bar->addSeparator();
    QAction *controlled = addStationButton(bar, stationButtons[0]);
    QAction *slaves = addStationButton(bar, stationButtons[1]);
    QAction *backups = addStationButton(bar, stationButtons[2]);
    bar->addSeparator();
    QAction *update = addPushButton(bar, "actionUpdateSlaves", tr("更新从端"),
                                    toolbarPictures + QStringLiteral("btn_filetransfer_dis_nor_hot_pre.png"), 1113,
                                    [guardedBar] { updateSlaves(guardedBar); });
    QAction *f6 = newAction(bar, QStringLiteral("actionUpdate"), tr("更新[F6]"));
    addActionToolButton(bar, toolbarPictures + QStringLiteral("btn_gengxin_dis_nor_hot_pre.png"), {f6},
                        [](QAction *) { OvShortCutManager::instance()->activate(QStringLiteral("F6")); });

    const QList<QPointer<QAction>> station{controlled, backups, slaves, update, f6};
    bar->setMessageHandler(StationRoleChanged, [station] {
        const int role = OvSDNetwork::shared()->localRole();
        const bool visible[] = {role == ControlEnd, role == Master, role == Master, role == Master, (role & 3) != 0};
        for (int i = 0; i < station.size(); ++i) {
            QAction *action = station.at(i);
            if (!action)
                continue;
            // Turning an action off breaks the relations of its role.
            if (i < 3)
                action->setChecked(false);
            setToolButtonVisible(action, visible[i]);
        }
    });
    QPointer<QAction> guardedSlaves(slaves);
    bar->setAfterFirstRun([guardedSlaves] {
        if (guardedSlaves && OvConfiger::instance()->getConfigBool(QStringLiteral("0SlaveAutoConnect")))
            guardedSlaves->trigger();
    });
}

void OvMainToolBarActions::applyShowFps(QAction *action, bool show)
{
    QList<OvRenderRectBase *> placed;
    if (OvRenderRectManager::existing())
        placed = OvRenderRectManager::instance()->getRenderRectList([](OvRenderRectBase *rect) {
            return dynamic_cast<OvProgramFileItemBase *>(rect->info().owner) != nullptr;
        });
    OvConfiger::instance()->setConfigValue(QStringLiteral("ShowFPS"), show);
    // The message carries the overlay's state, so its readers can follow.
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(FrameRateOverlay, show, false);
    if (action)
        action->setText(show ? tr("隐藏帧率") : tr("显示帧率"));
    for (OvRenderRectBase *rect : qAsConst(placed))
        if (OvRenderRectFrame *frame = rect->subFrame(OvRenderRectBase::Border))
            frame->setFPSVisible(show);
}

void OvMainToolBarActions::showBrightnessDialog(QWidget *parent)
{
    auto *body = qobject_cast<OvDialogContentBase *>(
        OvShellExtensions::shared().createContent(QStringLiteral("OvGlobalDisplayParamWidget"), nullptr));
    if (!body) {
        OvTipDlg::warning(parent, tr("全局输出亮度/对比度"), tr("此版本没有亮度/对比度面板"), OvFrameDialog::Ok);
        return;
    }
    const RECT margins{20, 26, 20, 10};
    OvFrameDialog dialog(tr("全局输出亮度/对比度"), body, parent, OvFrameDialog::StandardButtons(),
                         OvFrameDialog::NoButton, OvFrameDialog::ResizeFlags(), false, margins);
    dialog.exec(parent);
}

QStringList OvMainToolBarActions::relatedSlaves(const QStringList &chosen)
{
    const QStringList related = OvSDNetwork::shared()->relatedConnectionNames(Slave);
    QStringList kept;
    for (const QString &name : chosen)
        if (related.contains(name, Qt::CaseSensitive))
            kept.append(name);
    return kept;
}

void OvMainToolBarActions::updateSlaves(QWidget *parent)
{
    if (!OvSDNetwork::shared()->hasCore()) {
        OvUnavailableNotice::show(parent, tr("更新从端"), OvUnavailableNotice::needs(tr("多机联网")));
        return;
    }
    auto *body = new OvDeviceSelectionWidget(Slave, true, nullptr);
    body->refreshDeviceList();
    const auto buttons = OvFrameDialog::StandardButtons(OvFrameDialog::Ok | OvFrameDialog::Cancel);
    OvFrameDialog dialog(tr("选择从端"), body, buttons, QApplication::activeWindow());
    dialog.updateButtonMask(buttons);
    dialog.setFixedWidth(800);
    QStringList chosen;
    if (dialog.exec(QApplication::activeWindow()) == OvFrameDialog::Ok)
        dialog.getResult(&chosen);
    OvUserCallerImpl::instance()->sendProjectToPeers(relatedSlaves(chosen), true);
}

// The shell's tool bar takes its buttons from here whenever this library is
// part of the process.
static const bool toolBarBuilderInstalled = (OvToolBar::installBuilder(&OvMainToolBarActions::fill), true);
