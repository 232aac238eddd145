// The head and bottom bars of the program editing area and its keys: play,
// pause and stop of the stages, the black toggle, the pre-edit output
// buttons, the work-mode tabs, volume and mute, the screen list and screen
// editors, the KV keys with their binding menu, the effect toggles and the
// canvas shortcuts. Every action goes through the facade or the canvas
// menu's command function.
#include "ui/programeditor/OvProgramEditWidget.h"

#include "ui/mainwindow/OvSlider.h"
#include "ui/programeditor/OvProgramEditShared.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/OvUserCallerImpl.h"
#include "control/external/OvMidiTimeCodeSender.h"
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
#include "shell/OrvaneDllProvider.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "shell/OvShortCutManager.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuCommandTable.h"
#include "menus/OvMenuManager.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QButtonGroup>
#include <QContextMenuEvent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPainter>

using namespace OvProgramEdit;

namespace {

const QString control = QStringLiteral(":/control/Resources/control/");
bool s_hasFileMark = false;
enum EffectKey { ScreenBlink = 19, ScaleShake = 21, Wave = 20 };

QString picture(const char *name)
{
    return control + QString::fromLatin1(name);
}

QString withKey(const QString &word, const QString &key)
{
    return key.isEmpty() ? word : word + QStringLiteral("[%1]").arg(key);
}

} // namespace

// ---------------------------------------------------------------- set-up

void OvProgramEditWidget::setupKVButtons()
{
    const OvUILIB::OvToolButton *buttons[] = {m_ui->btnKVRed, m_ui->btnKVGreen, m_ui->btnKVBlue};
    for (const OvUILIB::OvToolButton *button : buttons)
        const_cast<OvUILIB::OvToolButton *>(button)->installEventFilter(this);
    connect(m_ui->btnKVRed, &QPushButton::clicked, this, [this] { clickKvKey(0); });
    connect(m_ui->btnKVGreen, &QPushButton::clicked, this, [this] { clickKvKey(1); });
    connect(m_ui->btnKVBlue, &QPushButton::clicked, this, [this] { clickKvKey(2); });
    updateKVShortCutBtnStatus();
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
    ui->pBtnBlack->setToolTip(withKey(tr("黑屏"), QStringLiteral("Ctrl+B")));
    ui->btnOutput_Keepprogress->setToolTip(withKey(tr("输出并播放"), QStringLiteral("Ctrl+Enter")));
    ui->m_pBtnPlay->setToolTip(withKey(tr("播放"), QStringLiteral("Space")));
    ui->m_pBtnPause->setToolTip(withKey(tr("暂停"), QStringLiteral("Space")));
    ui->m_pBtnPlayStop->setToolTip(tr("停止"));
    ui->btnVolumCtrl->setToolTip(withKey(tr("静音"), QStringLiteral("Atl+V")));
    ui->volumSlider->setToolTip(tr("音量"));
    ui->btnMonitorEdit->setToolTip(tr("屏幕管理"));
    ui->btnMonitorList->setToolTip(tr("屏幕列表"));

    ui->playCtrlbuttonGroup->setId(ui->m_pBtnPlay, PlayId);
    ui->playCtrlbuttonGroup->setId(ui->m_pBtnPause, PauseId);
    ui->playCtrlbuttonGroup->setId(ui->m_pBtnPlayStop, StopId);
    connect(ui->playCtrlbuttonGroup, &QButtonGroup::idClicked, this, &OvProgramEditWidget::buttonClicked);
    connect(ui->pBtnBlack, &QPushButton::clicked, this, [this] { buttonClicked(BlackId); });
    connect(OvSwitchDetector::instance(), &OvSwitchDetector::switchTypeChanged, this, [this](int type) {
        {
            const QSignalBlocker blocker(m_ui->pBtnBlack);
            m_ui->pBtnBlack->setEnabled(type == 0 && !m_locked);
        }
        // A replacement hides its new files' borders while it cuts over;
        // once it is over they show as the files' state says, so the new
        // files can be picked on the canvas again.
        if (type == 0)
            if (OvProgramItem *program = canvasProgram())
                for (OvProgramFileItem *file : program->getAllFiles())
                    file->updateFrameVisibility(-1);
    });

    for (QWidget *hidden : std::initializer_list<QWidget *>{ui->btnMonitorList, ui->btn_J4, ui->btn_W6,
                                                            ui->frame_output, ui->lblProgName})
        hidden->hide();
    connect(ui->volumSlider, &QSlider::valueChanged, this, &OvProgramEditWidget::onVolumeChanged);
    connect(ui->btnVolumCtrl, &QPushButton::toggled, this, &OvProgramEditWidget::onDisableGlobalVoluneStateChanged);
    connect(ui->btnMonitorEdit, &QPushButton::clicked, this, &OvProgramEditWidget::onEditMonitor);
    connect(ui->btnMonitorList, &QPushButton::clicked, this, &OvProgramEditWidget::onDisplayScreenList);
    connect(ui->btnOutput_Keepprogress, &QPushButton::clicked, this, &OvProgramEditWidget::onBtnOutputClicked);
    connect(ui->btnOutput_menu, &QPushButton::clicked, this, &OvProgramEditWidget::onBtnOutputMenuClicked);

    OvConfiger *settings = OvConfiger::instance();
    {
        const QSignalBlocker blocker(ui->volumSlider);
        ui->volumSlider->setValue(settings->getConfigInt(QStringLiteral("Volume")));
    }
    {
        const QSignalBlocker blocker(ui->btnVolumCtrl);
        ui->btnVolumCtrl->setChecked(settings->getConfigBool(QStringLiteral("Mute")));
    }
    {
        const QSignalBlocker blocker(ui->pBtnBlack);
        ui->pBtnBlack->setChecked(settings->getConfigBool(QStringLiteral("RT_BlackOutput")));
    }
    const bool real = settings->getConfigBool(QStringLiteral("RealMode"));
    {
        const QSignalBlocker blocker(ui->projectModeGroup);
        (real ? ui->realModeButton : ui->preModeButton)->setChecked(true);
    }
    switchWorkMode(real);
}

// The editing area's own keys and the application-wide ones, each under
// its key text.
void OvProgramEditWidget::initShortcut()
{
    OvShortCutManager *keys = OvShortCutManager::instance();
    auto *local = keys->handlerFor(this);
    m_shortcutHandler = local;
    const std::pair<const char *, int> canvasKeys[] = {{"Delete", 1541},       {"Ctrl+Delete", 1594},
                                                       {"Ctrl+]", 1591},       {"Ctrl+[", 1590},
                                                       {"Ctrl+Shift+]", 1588}, {"Ctrl+Shift+[", 1589}};
    for (const auto &[key, id] : canvasKeys) {
        const int command = id;
        local->addShortcut(QLatin1String(key), QKeySequence(QLatin1String(key)), [this, command] { menuFunc(command); },
                           false, true);
    }
    // Canvas edits (drags, nudges, resizes, turns, auto fill) are stored as
    // commands the history keeps: these keys step back and forward through
    // them.
    local->addShortcut(QStringLiteral("Ctrl+Z"), QKeySequence(Qt::CTRL | Qt::Key_Z),
                       [] { OvCMD::OvCommandManager::instance()->undo(); }, false, true);
    local->addShortcut(QStringLiteral("Ctrl+Y"), QKeySequence(Qt::CTRL | Qt::Key_Y),
                       [] { OvCMD::OvCommandManager::instance()->redo(); }, false, true);
    // The layer commands also run without a menu (the W6 page's layer
    // buttons), on the editing area made last.
    static QPointer<OvProgramEditWidget> layerEditor;
    layerEditor = this;
    for (int id : {1588, 1589, 1590, 1591})
        registerMenuCommand(id, [id] {
            if (layerEditor)
                layerEditor->menuFunc(id);
        });
    const auto global = [this, keys](const QString &name, const QKeySequence &sequence, std::function<void()> run) {
        if (keys->addShortcut(name, sequence, std::move(run)))
            m_globalShortcuts.append(name);
    };
    global(QStringLiteral("Ctrl+D"), QKeySequence(QStringLiteral("Ctrl+D")), [this] {
        OvMediaLibraryManager *library = OvMediaLibraryManager::library();
        OvMediaGroup *active = library ? library->activeGroup() : nullptr;
        menuFunc(active && active->isReservedGroup() ? 1422 : 1399);
    });
    global(QStringLiteral("Shift+D"), QKeySequence(QStringLiteral("Shift+D")), [this] { menuFunc(1400); });
    global(QStringLiteral("Ctrl+-"), QKeySequence(QStringLiteral("Ctrl+-")), [this] {
        for (OvRenderEditWidget *editor : m_editors)
            editor->onBtnScaleSub();
    });
    global(QStringLiteral("Ctrl++"), QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] {
        for (OvRenderEditWidget *editor : m_editors)
            editor->onBtnScaleAdd();
    });
    for (int step = 0; step < 6; ++step) {
        const QString name = QStringLiteral("Ctrl+%1").arg(step + 1);
        const int command = 1144 + step;
        global(name, QKeySequence(name), [command] { runMenuCommand(command); });
    }
    global(QStringLiteral("Ctrl+R"), QKeySequence(QStringLiteral("Ctrl+R")), [this] { menuFunc(1026); });
    global(QStringLiteral("Ctrl+Q"), QKeySequence(QStringLiteral("Ctrl+Q")), [this] { menuFunc(1031); });
    global(QStringLiteral("Ctrl+Enter"), QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { onBtnOutputClicked(); });
    global(QStringLiteral("Alt+Q"), QKeySequence(QStringLiteral("Alt+Q")), [this] { shortCutActOnFileEffect(ScreenBlink); });
    global(QStringLiteral("Alt+E"), QKeySequence(QStringLiteral("Alt+E")), [this] { shortCutActOnFileEffect(ScaleShake); });
    global(QStringLiteral("Alt+F"), QKeySequence(QStringLiteral("Alt+F")), [this] { shortCutActOnFileEffect(Wave); });
}

void OvProgramEditWidget::dropShortcuts()
{
    OvShortCutManager *keys = Instance<OvShortCutManager>::existing();
    if (!keys)
        return;
    for (const QString &name : qAsConst(m_globalShortcuts))
        keys->removeShortcut(name);
    m_globalShortcuts.clear();
}

void OvProgramEditWidget::initTimeCode()
{
    m_ui->lbTcString->setText(QStringLiteral("--:--:--:--"));
    m_ui->lbTcHead->hide();
    m_ui->lbTcString->hide();
    // The sender comes through the provider (slot 33) and is connected by
    // name, so the editing area links without external control; where none
    // runs the read-out stays hidden.
    OvMidiTimeCodeSender *sender = OrvaneDllProvider::instance()->midiTimeCodeSender();
    if (QObject *source = sender) {
        connect(source, SIGNAL(timeCodeSendEnable(bool)), this, SLOT(onTimeCodeSendEnable(bool)));
        connect(source, SIGNAL(timeCodeSendString(QString)), this, SLOT(onTimeCodeSendString(QString)));
    }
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
                const int side = OvProgramEditWidgetUi::modeTabMarkSide;
                const int left = OvProgramEditWidgetUi::modeTabMarkLeft(
                    button->width(), button->fontMetrics().horizontalAdvance(button->text()));
                painter.drawImage(QRect(left, (button->height() - side) / 2, side, side), mark);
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
    const std::pair<OvUILIB::OvToolButton *, const char *> keys[] = {
        {m_ui->btnKVRed, "red"}, {m_ui->btnKVGreen, "green"}, {m_ui->btnKVBlue, "blue"}};
    for (int index = 0; index < 3; ++index) {
        const bool bound = kvPrePlan(index) != nullptr;
        const QString name = QStringLiteral("btn_kv_%1%2.png").arg(QLatin1String(keys[index].second),
                                                                   bound ? QStringLiteral("sel") : QString());
        OvUILIB::setButtonImageFile(keys[index].first, control + name);
        keys[index].first->setProperty("kvBound", bound);
        keys[index].first->update();
    }
}

void OvProgramEditWidget::onDragMoveCanvas(bool on)
{
    for (OvRenderEditWidget *editor : m_editors)
        editor->setPanMode(on);
}

void OvProgramEditWidget::onTimeCodeSendEnable(bool on)
{
    m_ui->lbTcHead->setVisible(on);
    m_ui->lbTcString->setVisible(on);
}

void OvProgramEditWidget::onTimeCodeSendString(const QString &text)
{
    m_ui->lbTcString->setText(text);
}
