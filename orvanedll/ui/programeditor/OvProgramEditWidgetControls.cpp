// The head and bottom bars of the program editing area. The buttons show
// the model's state (work mode, black output, the stage's play state,
// volume and mute, the KV keys); their operations come with the editing
// area's controls and shortcuts, and until then each is disabled with a
// tool tip that says so.
#include "ui/programeditor/OvProgramEditWidget.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "programs/OvProgramItem.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "ovconfig/OvConfiger.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMenu>
#include <QPainter>

namespace {

const QString control = QStringLiteral(":/control/Resources/control/");
bool s_hasFileMark = false;

QString picture(const char *name)
{
    return control + QString::fromLatin1(name);
}

} // namespace

void OvProgramEditWidget::disableUnbuiltControl(QWidget *control, const QString &why)
{
    m_unbuiltControls.insert(control);
    control->setEnabled(false);
    control->setToolTip(control->toolTip().isEmpty() ? why : control->toolTip() + QStringLiteral("\n") + why);
}

void OvProgramEditWidget::setupKVButtons()
{
    OvUILIB::setButtonImageFile(m_ui->btnKVRed, picture("btn_kv_red.png"));
    OvUILIB::setButtonImageFile(m_ui->btnKVGreen, picture("btn_kv_green.png"));
    OvUILIB::setButtonImageFile(m_ui->btnKVBlue, picture("btn_kv_blue.png"));
    m_ui->btnKVRed->setToolTip(tr("主KV [%1]").arg(QStringLiteral("Alt+1")));
    m_ui->btnKVGreen->setToolTip(tr("主KV [%1]").arg(QStringLiteral("Alt+2")));
    m_ui->btnKVBlue->setToolTip(tr("主KV [%1]").arg(QStringLiteral("Alt+3")));
}

void OvProgramEditWidget::initCtrlButtons()
{
    auto *ui = m_ui.get();
    paintWorkModeButtons();
    ui->realModeButton->setChecked(true);
    connect(ui->projectModeGroup, QOverload<QAbstractButton *, bool>::of(&QButtonGroup::buttonToggled), this,
            &OvProgramEditWidget::onProjectEditModeChanged);
    OvUILIB::setCheckImageFiles(ui->pBtnBlack, picture("btn_black.png"), picture("btn_selblack.png"));
    OvUILIB::setButtonImageFile(ui->btnOutput_Keepprogress, picture("btn_output_keep.png"));
    OvUILIB::setButtonImageFile(ui->btnOutput_menu, picture("btn_output_menu.png"));
    OvUILIB::setCheckImageFiles(ui->m_pBtnPlay, picture("btn_play.png"), picture("btn_selplay.png"));
    OvUILIB::setCheckImageFiles(ui->m_pBtnPause, picture("btn_pause.png"), picture("btn_selpause.png"));
    OvUILIB::setCheckImageFiles(ui->m_pBtnPlayStop, picture("btn_stop.png"), picture("btn_selstop.png"));
    OvUILIB::setCheckImageFiles(ui->btnVolumCtrl, picture("btn_volume.png"), picture("btn_selvolume.png"));
    OvUILIB::setButtonImageFile(ui->btnMonitorEdit, picture("btn_monitor_edit.png"));
    OvUILIB::setButtonImageFile(ui->btnMonitorList, picture("btn_monitor_list.png"));
    ui->pBtnBlack->setToolTip(tr("黑屏"));
    ui->btnOutput_Keepprogress->setToolTip(tr("预编输出"));
    ui->m_pBtnPlay->setToolTip(tr("播放"));
    ui->m_pBtnPause->setToolTip(tr("暂停"));
    ui->m_pBtnPlayStop->setToolTip(tr("停止"));
    ui->btnVolumCtrl->setToolTip(tr("静音"));
    ui->volumSlider->setToolTip(tr("音量"));

    const QString later = tr("此操作尚未提供");
    for (QWidget *button : std::initializer_list<QWidget *>{
             ui->realModeButton, ui->preModeButton, ui->btnKVRed, ui->btnKVGreen, ui->btnKVBlue,
             ui->btnOutput_Keepprogress, ui->btnOutput_menu, ui->pBtnBlack, ui->m_pBtnPause, ui->m_pBtnPlay,
             ui->m_pBtnPlayStop, ui->btnVolumCtrl, ui->volumSlider, ui->btnMonitorEdit, ui->btnMonitorList})
        disableUnbuiltControl(button, later);

    OvConfiger *settings = OvConfiger::instance();
    {
        const QSignalBlocker blocker(ui->volumSlider);
        ui->volumSlider->setValue(settings->getConfigInt(QStringLiteral("Volume")));
    }
    ui->btnVolumCtrl->setChecked(settings->getConfigBool(QStringLiteral("Mute")));
    const bool real = settings->getConfigBool(QStringLiteral("RealMode"));
    {
        const QSignalBlocker blocker(ui->projectModeGroup);
        (real ? ui->realModeButton : ui->preModeButton)->setChecked(true);
    }
    switchWorkMode(real);
}

// The shortcuts of the canvas (KV keys, effects, nudging) come with the
// editing area's controls; the canvas editor's own keys work meanwhile.
void OvProgramEditWidget::initShortcut() {}

void OvProgramEditWidget::initTimeCode()
{
    m_ui->lbTcString->setText(QStringLiteral("--:--:--:--"));
    m_ui->lbTcHead->setToolTip(tr("MTC发送未开启"));
    m_ui->lbTcString->setToolTip(m_ui->lbTcHead->toolTip());
}

// The tabs draw their background strip (the checked one when checked) and
// their text; the pre-edit tab then the has-file mark.
void OvProgramEditWidget::paintWorkModeButtons()
{
    auto painterFor = [](OvUILIB::OvToolButton *button, const QString &plain, const QString &checked,
                         bool withMark) {
        const QImage plainStrip(plain);
        const QImage checkedStrip(checked);
        const QImage mark(picture("icon_something.png"));
        button->setPainterCallable([button, plainStrip, checkedStrip, mark, withMark](QPainter &painter, int state) {
            const QImage &strip = (state & OvUILIB::StateChecked) ? checkedStrip : plainStrip;
            OvUILIB::drawStateImage(painter, state, QRectF(button->rect()), strip, OvUILIB::defaultImageDrawer);
            painter.setPen((state & OvUILIB::StateChecked) ? QColor(Qt::white) : QColor(0xa0, 0xa0, 0xa4));
            painter.drawText(button->rect(), Qt::AlignCenter, button->text());
            if (withMark && OvProgramEditWidget::hasFileMark()) {
                const int side = mark.height();
                painter.drawImage(QRect(25, (button->height() - side) / 2, side, side), mark);
            }
        });
    };
    painterFor(m_ui->realModeButton, picture("btn_bgpingmu1_dis_nor_hot_pre.png"),
               picture("btn_bgpingmu2_dis_nor_hot_pre.png"), false);
    painterFor(m_ui->preModeButton, picture("btn_bgpingmu3_dis_nor_hot_pre.png"),
               picture("btn_bgpingmu4_dis_nor_hot_pre.png"), true);
}

bool OvProgramEditWidget::hasFileMark()
{
    return s_hasFileMark;
}

void OvProgramEditWidget::updateHasFileFlg(OvStageItem *stage)
{
    if (!stage || !stage->isPreedit())
        return;
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *preedit = stages ? stages->stage(OvStageItem::preeditGuid) : nullptr;
    bool marked = false;
    if (preedit)
        for (OvProgramItem *program : preedit->programsInStage())
            if (program && program->fileCount() > 0)
                marked = true;
    if (marked == s_hasFileMark)
        return;
    s_hasFileMark = marked;
    m_ui->preModeButton->update();
}

void OvProgramEditWidget::updatePlayCtrl()
{
    if (!m_currentStage)
        return;
    const QSignalBlocker blocker(m_ui->playCtrlbuttonGroup);
    switch (m_currentStage->playState()) {
    case 0:
        m_ui->m_pBtnPlay->setChecked(true);
        break;
    case 1:
        m_ui->m_pBtnPause->setChecked(true);
        break;
    case 2:
        m_ui->m_pBtnPlayStop->setChecked(true);
        break;
    default:
        break;
    }
}

void OvProgramEditWidget::updateKVShortCutBtnStatus()
{
    for (OvUILIB::OvToolButton *button : {m_ui->btnKVRed, m_ui->btnKVGreen, m_ui->btnKVBlue})
        button->update();
}

QWidget *OvProgramEditWidget::makeDragButton(OvRenderEditWidget *editor)
{
    auto *button = new OvUILIB::OvToolButton(editor);
    button->setObjectName(QStringLiteral("btnDragCanvas"));
    button->setCheckable(true);
    OvUILIB::setCheckImageFiles(button, QStringLiteral(":/canvas/Resources/canvas/btn_tuozhuai_dis_nor_hot_press.png"),
                                QStringLiteral(":/canvas/Resources/canvas/btn_seltuozhuai_dis_nor_hot_press.png"));
    button->setToolTip(tr("拖拽画布"));
    connect(button, &QPushButton::toggled, this, &OvProgramEditWidget::onDragMoveCanvas);
    return button;
}

// The canvas menu's commands come with the editing area's context menu;
// until then it says so instead of opening nothing.
QWidget *OvProgramEditWidget::createEditMenu()
{
    auto *menu = new QMenu(this);
    QAction *note = menu->addAction(tr("画布菜单尚未提供"));
    note->setEnabled(false);
    return menu;
}

void OvProgramEditWidget::onDragMoveCanvas(bool on)
{
    for (OvRenderEditWidget *editor : m_editors)
        editor->setPanMode(on);
}

// The operations of these slots come with the editing area's controls; their
// buttons are disabled until then, so nothing reaches them from the panel.
void OvProgramEditWidget::onVolumeChanged(int) {}
void OvProgramEditWidget::onDisableGlobalVoluneStateChanged(bool) {}
void OvProgramEditWidget::onEditMonitor() {}
void OvProgramEditWidget::onDisplayScreenList() {}
void OvProgramEditWidget::onSreenHighLight(QAction *) {}
void OvProgramEditWidget::onBtnOutputClicked() {}
void OvProgramEditWidget::onBtnOutputMenuClicked() {}
void OvProgramEditWidget::onProjectEditModeChanged(QAbstractButton *, bool) {}
void OvProgramEditWidget::onTimeCodeSendEnable(bool on)
{
    m_ui->lbTcHead->setVisible(on);
    m_ui->lbTcString->setVisible(on);
}
void OvProgramEditWidget::onTimeCodeSendString(const QString &text)
{
    m_ui->lbTcString->setText(text);
}
