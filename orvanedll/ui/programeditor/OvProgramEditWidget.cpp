#include "ui/programeditor/OvProgramEditWidget.h"

#include "ui/programeditor/OvAddOutputHint.h"
#include "ui/programeditor/OvProgramEditPictures.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"
#include "ui/programeditor/OvEchoLevelSource.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"
#include "programs/OvProgramFileItem.h"

#include "kit/OvAudioIndicator.h"
#include "ui/mainwindow/OvSlider.h"
#include "widgets/OvToolButton.h"
#include "screen/OvPointerGrab.h"
#include "shell/OvWebSocketManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>

namespace {

// Made on first use: the stage ids are statics of another file.
const QStringList &editedStageIds()
{
    static const QStringList ids = {OvStageItem::realOutputGuid, OvStageItem::preeditGuid, OvStageItem::w6RealGuid,
                                    OvStageItem::w6PreviewGuid};
    return ids;
}
constexpr int panelEditForbiddenMessage = 1286;

bool panelSetting(const char *key)
{
    return OvConfiger::instance()->getConfigBool(QString::fromLatin1(key));
}

} // namespace

const QList<int> &OvProgramEditWidget::subscribedMessages()
{
    static const QList<int> ids = {1252, 1259, 1261, 1287, 1284, 1290, 1282, 1204, 1206, 1205, 1203, 1019,
                                   1020, 1006, 1160, 1102, 1158, 1012, 1011, 2109, 2110, 1275, 1106, 1107,
                                   1108, 1707, 2114, 2106, 2113, 2101, 2102, 1262, 1632, 1633};
    return ids;
}

OvProgramEditWidget::OvProgramEditWidget(QWidget *parent) : QWidget(parent), m_ui(new OvProgramEditWidgetUi)
{
    OvProgramEditPictures::ensureLoaded();
    m_ui->setupUi(this);
    setAcceptDrops(true);
    m_compositionLabel = new QLabel(tr("已打开合成区域编辑"), this);
    m_compositionLabel->setObjectName(QStringLiteral("compositionLabel"));
    m_compositionLabel->setStyleSheet(QStringLiteral("color:#eeeeee;background-color:transparent;font:10pt;"));
    m_compositionLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_compositionLabel->hide();
    // The way to the output and screen editor once a project has outputs
    // (the stage's note offers it only while there is none).
    m_ui->btnMonitorEdit->show();
    m_addOutputHint = new OvAddOutputHint(this);
    connect(m_addOutputHint, &OvAddOutputHint::addOutputAsked, this, &OvProgramEditWidget::onEditMonitor);
    connect(OvMonitorManager::instance(), &OvMonitorManager::outputsChanged, this,
            &OvProgramEditWidget::updateAddOutputHint);
    setupKVButtons();
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : subscribedMessages())
        bus->subscribe(this, id);
    initCtrlButtons();
    initShortcut();
    initTimeCode();
    // Stages made before the panel existed were announced to nobody.
    if (OvStageManager *stages = Instance<OvStageManager>::existing())
        for (OvStageItem *stage : stages->stages({}))
            adoptStage(stage);
    m_locked = panelSetting("RT_Locked");
    if (m_locked)
        applyLock();
    // Remote clients drop media onto this editor and follow its view.
    OvWebSocketManager::shared()->setProgramEditWidget(this);
}

OvProgramEditWidget::~OvProgramEditWidget()
{
    OvMsgEngine::instance()->removeReceiver(this);
    dropShortcuts();
    const QList<OvStageItem *> stages = m_editors.keys();
    for (OvStageItem *stage : stages)
        dropStage(stage);
}

OvRenderEditWidget *OvProgramEditWidget::renderEditWidget() const
{
    return m_currentStage ? m_editors.value(m_currentStage) : nullptr;
}

// ---------------------------------------------------------------- stages

void OvProgramEditWidget::adoptStage(OvStageItem *stage)
{
    if (!stage || m_editors.contains(stage) || !editedStageIds().contains(stage->guid()))
        return;
    auto *editor = new OvRenderEditWidget(this);
    editor->setObjectName(QStringLiteral("stageEditor_") + stage->name());
    if (stage->isReal())
        makeLevelBar(editor);
    editor->addEditToolButton(QStringLiteral("btnAutoFillScreen"),
                              QStringLiteral(":/canvas/Resources/canvas/btn_tianchong_dis_nor_hot_press.png"),
                              tr("自动填充屏幕"), [this] { onBtnAutoFillScreen(); });
    editor->addCheckableToolButton(QStringLiteral("btnDragCanvas"),
                                   QStringLiteral(":/canvas/Resources/canvas/btn_tuozhuai_dis_nor_hot_press.png"),
                                   QStringLiteral(":/canvas/Resources/canvas/btn_seltuozhuai_dis_nor_hot_press.png"),
                                   tr("拖拽画布"), false, [this](bool on) { onDragMoveCanvas(on); });
    editor->buildEditToolBar();
    m_editors.insert(stage, editor);
    editor->setStage(stage);
    editor->setMenuCreator([this]() -> QWidget * { return createEditMenu(); });
    editor->setUnboundedMove(true);
    editor->setViewFPS(OvConfiger::instance()->getConfigInt(QStringLiteral("FPS")));
    stage->setPerformWindow(editor->viewWindow());
    m_ui->renderStack->addWidget(editor);
    showOutputsOnCanvas();
}

void OvProgramEditWidget::dropStage(OvStageItem *stage)
{
    OvRenderEditWidget *editor = m_editors.value(stage);
    if (!editor)
        return;
    if (m_currentStage == stage) {
        connectEditor(editor, false);
        m_currentStage = nullptr;
        m_currentRect = nullptr;
    }
    m_ui->renderStack->removeWidget(editor);
    editor->setStage(nullptr);
    delete editor;
    m_editors.remove(stage);
}

// The level bar runs only while the echo window, which has its own, is not
// shown: exactly one of them polls the sound card.
void OvProgramEditWidget::makeLevelBar(OvRenderEditWidget *editor)
{
    auto *bar = new OvUILIB::OvAudioIndicator(2, editor);
    bar->setObjectName(QStringLiteral("stageLevelBar"));
    bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bar->setLevelProvider(OvEchoLevelSource::echoLevelSource);
    QWidget *echo = nullptr;
    if (QWidget *mainWindow = window())
        echo = mainWindow->findChild<QWidget *>(QStringLiteral("OvProgramEchoWidget"));
    if (!echo || !echo->isVisible())
        bar->start(100);
    m_levelBar = bar;
    // The echo window's own showing and hiding switch the bar.
    if (echo)
        echo->installEventFilter(this);
    editor->addSideWidget(bar);
}

void OvProgramEditWidget::connectEditor(OvRenderEditWidget *editor, bool on)
{
    if (!editor)
        return;
    if (on) {
        connect(editor, &OvRenderEditWidget::currentRenderRectChanged, this,
                &OvProgramEditWidget::onCurRenderRectChanged, Qt::UniqueConnection);
        connect(editor, &OvRenderEditWidget::rectDoubleClicked, this, &OvProgramEditWidget::onRenderRectDoubleClicked,
                Qt::UniqueConnection);
    } else {
        disconnect(editor, nullptr, this, nullptr);
    }
}

void OvProgramEditWidget::changeStage(OvStageItem *stage)
{
    OvRenderEditWidget *editor = m_editors.value(stage);
    if (!stage || stage == m_currentStage || !editor)
        return;
    if (OvRenderEditWidget *previous = renderEditWidget()) {
        previous->setViewVisible(false);
        previous->clearSelection();
        previous->setCurrentRect(nullptr);
        connectEditor(previous, false);
    }
    m_currentStage = stage;
    showStagePage();
    updateRenderWindowEnabled();
    connectEditor(editor, true);
}

// The black page stands exactly while the current stage is falling.
void OvProgramEditWidget::showStagePage()
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return;
    if (m_currentStage->isFalling())
        m_ui->renderStack->setCurrentWidget(m_ui->blackPage);
    else
        m_ui->renderStack->setCurrentWidget(editor);
    updateAddOutputHint();
}

void OvProgramEditWidget::switchWorkMode(bool real)
{
    if (real) {
        const QSignalBlocker blocker(m_ui->volumSlider);
        m_ui->volumSlider->setValue(OvConfiger::instance()->getConfigInt(QStringLiteral("Volume")));
    }
    if (m_recordMark)
        m_recordMark->setVisible(real);
    m_ui->btnVolumCtrl->setVisible(real);
    m_ui->volumSlider->setVisible(real);
    m_ui->pBtnBlack->setVisible(real);
    m_ui->frame_output->setVisible(!real);
    if (m_currentStage)
        showStagePage();
    updateRenderWindowEnabled();
    updatePlayCtrl();
    const bool barred = real && panelSetting("RT_BlackOutput") && panelSetting("BlackForbidEdit");
    OvMsgEngine::instance()->sendMessage(panelEditForbiddenMessage, barred, false);
}

void OvProgramEditWidget::applyBlackState(bool black)
{
    {
        const QSignalBlocker blocker(m_ui->pBtnBlack);
        m_ui->pBtnBlack->setChecked(black);
    }
    OvStageManager *stages = Instance<OvStageManager>::existing();
    OvStageItem *real = stages ? stages->stage(OvStageItem::realOutputGuid) : nullptr;
    if (real)
        real->setFalling(panelSetting("BlackForbidEdit") && black);
    if (OvRenderEditWidget *editor = renderEditWidget()) {
        if (m_currentStage == real && real->isFalling())
            m_ui->renderStack->setCurrentWidget(m_ui->blackPage);
        else
            m_ui->renderStack->setCurrentWidget(editor);
    }
    updateRenderWindowEnabled();
}

// A local output: one of this machine that is open and bound to no port.
bool OvProgramEditWidget::hasLocalOutput()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    if (!outputs)
        return false;
    for (OvMonitorItem *output : outputs->monitors()) {
        const st_MonitorInfoStru &info = output->getInfo();
        if (!output->isRemote() && !info.bClosed && info.iBindPort == 0)
            return true;
    }
    return false;
}

void OvProgramEditWidget::updateRenderWindowEnabled()
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return;
    bool shown = isVisible() && !m_currentStage->isFalling();
    if (shown && hasLocalOutput())
        shown = !panelSetting("OutputTop");
    editor->setViewVisible(shown);
}

void OvProgramEditWidget::setHeaderMode(bool on)
{
    m_headerMode = on;
    if (!on)
        return;
    m_ui->leftGroupLayout->insertWidget(0, m_ui->btnMonitorEdit);
    m_ui->volumeLayout->insertWidget(qMin(3, m_ui->volumeLayout->count()), m_ui->pBtnBlack);
    m_ui->frame_head->hide();
}

void OvProgramEditWidget::applyLock()
{
    for (QWidget *control : {static_cast<QWidget *>(m_ui->btnMonitorEdit), static_cast<QWidget *>(m_ui->pBtnBlack),
                             static_cast<QWidget *>(m_ui->frame), static_cast<QWidget *>(m_ui->btnOutput_Keepprogress),
                             static_cast<QWidget *>(m_ui->btnOutput_menu)})
        control->setEnabled(!m_locked);
    if (OvRenderEditWidget *editor = renderEditWidget()) {
        editor->setEnabled(!m_locked);
        editor->clearSelection();
        editor->setCurrentRect(nullptr);
    }
}

// ---------------------------------------------------------------- events

void OvProgramEditWidget::keyPressEvent(QKeyEvent *event)
{
    auto *owner = m_currentRect ? m_currentRect->info().owner : nullptr;
    const bool onFile = owner && dynamic_cast<OvProgramFileItem *>(owner);
    if (onFile && !m_locked && event->key() != Qt::Key_R) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void OvProgramEditWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    // A confinement of the pointer taken for a canvas gesture ends with the
    // focus.
    OvPointerGrab::release();
}

void OvProgramEditWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_recordMark)
        m_recordMark->setGeometry(width() - 102, 42, 54, 22);
    m_compositionLabel->setGeometry(12, height() - 35, 120, 30);
    updateAddOutputHint();
}

void OvProgramEditWidget::showEvent(QShowEvent *event)
{
    if (OvStageManager *stages = Instance<OvStageManager>::existing())
        changeStage(stages->currentStage());
    QWidget::showEvent(event);
    updateRenderWindowEnabled();
}

bool OvProgramEditWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QObject *kvButtons[] = {m_ui->btnKVRed, m_ui->btnKVGreen, m_ui->btnKVBlue};
    for (int index = 0; index < 3; ++index) {
        if (watched != kvButtons[index])
            continue;
        if (event->type() == QEvent::HoverEnter || event->type() == QEvent::Enter) {
            showKvHoverTip(index);
        } else if (event->type() == QEvent::ContextMenu) {
            m_kvKeyIndex = index;
            KVPrePlanShortChutSettingMenu();
            return true;
        }
    }
    if (m_levelBar && watched->objectName() == QLatin1String("OvProgramEchoWidget")) {
        if (event->type() == QEvent::Show)
            m_levelBar->stop();
        else if (event->type() == QEvent::Hide)
            m_levelBar->start(100);
    }
    return QWidget::eventFilter(watched, event);
}
