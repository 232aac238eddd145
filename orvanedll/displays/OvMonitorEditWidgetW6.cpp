#include "displays/OvMonitorEditWidgetW6.h"

#include "displays/OvMonitorCommands.h"
#include "displays/OvMonitorEditPictures.h"
#include "displays/OvMonitorManager.h"
#include "displays/W6MonitorItem.h"
#include "displays/W6MonitorManager.h"
#include "kit/OvCardWidget.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvStageItem.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderFreeze.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageManager.h"
#include "w6/W6CardsManager.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSlider>
#include <QGuiApplication>
#include <QScreen>
#include <QStackedWidget>

#include <algorithm>
#include <cmath>

const QString OvMonitorEditWidgetW6::stageGuid = QStringLiteral("{306A73D0-3535-4630-9158-30658EBAA459}");
const QString OvMonitorEditWidgetW6::stageName = QStringLiteral("Monitor_Left_W6");

namespace {

constexpr int rectEditMode = 2;
constexpr quint32 borderColour = 0xFFFF3838u;
const char *const portStrip = ":/monitoredit/Resources/monitoredit/btn_w6_inoutput.png";
const char *const controlStrips[4] = {":/monitoredit/Resources/monitoredit/btn_w6_usb.png",
                                      ":/monitoredit/Resources/monitoredit/btn_w6_dvi2.png",
                                      ":/monitoredit/Resources/monitoredit/btn_w6_dvi.png",
                                      ":/monitoredit/Resources/monitoredit/btn_w6_netport.png"};

bool isCardId(int id)
{
    return id >= 0 && id < OvMonitorEditWidgetW6::cardCount;
}

} // namespace

// ------------------------------------------------------------ construction

OvMonitorEditWidgetW6::OvMonitorEditWidgetW6()
{
    OvMonitorEditPictures::load();
    ui.setupUi(this);
    canvas()->createViewWindow(stageName);
    canvas()->buildEditToolBar();
    ui.stackedWidget->setCurrentIndex(1);
    m_inputEdits.clear();
    m_outputEdits.clear();
    m_cardWidgets = {ui.widget_input,  ui.widget_input1,  ui.widget_input2,  ui.widget_input3,  ui.widget_input4,
                     ui.widget_output, ui.widget_output1, ui.widget_output2, ui.widget_output3, ui.widget_output4};
    connectControls();
    setPortPictures();
    refreshPortStates();
    fillLists();
    setupStage();
    connect(canvas(), &OvRenderEditWidget::renderRectPosChangedSignal, this,
            &OvMonitorEditWidgetW6::onRenderRectGeometryChanged);
    connect(canvas(), &OvRenderEditWidget::renderRectAngleChangedSignal, this,
            &OvMonitorEditWidgetW6::onRenderRectGeometryChanged);
    connect(canvas(), &OvRenderEditWidget::renderRectSizeChangedSignal, this,
            &OvMonitorEditWidgetW6::onRenderRectGeometryChanged);
    connect(canvas(), &OvRenderEditWidget::currentRenderRectChanged, this,
            &OvMonitorEditWidgetW6::onCurrentRenderRectChanged);
}

void OvMonitorEditWidgetW6::connectControls()
{
    using Card = OvUILIB::OvCardWidget;
    using Self = OvMonitorEditWidgetW6;
    void (Self::*const clicks[10])(int) = {
        &Self::onInputWidgetClicked,  &Self::onInputWidget1Clicked,  &Self::onInputWidget2Clicked,
        &Self::onInputWidget3Clicked, &Self::onInputWidget4Clicked,  &Self::onOutputWidgetClicked,
        &Self::onOutputWidget1Clicked, &Self::onOutputWidget2Clicked, &Self::onOutputWidget3Clicked,
        &Self::onOutputWidget4Clicked};
    for (int i = 0; i < 10; ++i)
        connect(m_cardWidgets.at(i), &Card::onControlClicked, this, clicks[i]);
    connect(ui.checkBox_edid, &QCheckBox::stateChanged, this, &Self::edid_cbStateChanged);
    connect(ui.checkBox_hotBackup, &QCheckBox::stateChanged, this, &Self::hotbackup_cbStateChanged);
    connect(ui.radioButton_J4, &QRadioButton::toggled, this, &Self::onRadioStateChanged);
    connect(ui.comboBox_DisplayPort, QOverload<int>::of(&QComboBox::activated), this, &Self::displayPortsIndexChanged);
    connect(ui.comboBox_mode, QOverload<int>::of(&QComboBox::activated), this, &Self::siganlModeIndexChanged);
    connect(ui.checkBoxSetValidRect, &QCheckBox::stateChanged, this, &Self::setValiRect_cbStateChanged);
    connect(ui.checkBox_BackUp, &QCheckBox::stateChanged, this, &Self::backupPort_cbStateChanged);
    connect(ui.slider_contrast_2, &QSlider::valueChanged, this, &Self::on_slider_contrastOut_valueChanged);
}

void OvMonitorEditWidgetW6::setPortPictures()
{
    for (int port = 0; port < 4; ++port)
        ui.widgetControl->setPortPicture(port, QLatin1String(controlStrips[port]), 2);
    for (OvUILIB::OvCardWidget *widget : m_cardWidgets)
        widget->setPortPicture(QLatin1String(portStrip), 4);
}

// Cards whose id no widget shows are left out; their widgets' ports stay
// inactive and send no clicks.
void OvMonitorEditWidgetW6::refreshPortStates()
{
    for (int port = 0; port < 4; ++port)
        ui.widgetControl->setPortVariant(port, 1);
    W6CardsManager *cards = W6CardsManager::instance();
    for (const CardPtr &card : cards->inputCards()) {
        if (!card || !isCardId(card->iCardID))
            continue;
        for (int p = 0; p < card->ports.size() && p < 4; ++p)
            if (const PortPtr &port = card->ports.at(p))
                m_cardWidgets.at(card->iCardID)->setPortVariant(p, port->iActive != 0 ? 0 : 1);
    }
    for (const CardPtr &card : cards->outputCards()) {
        if (!card || !isCardId(card->iCardID))
            continue;
        for (int p = 0; p < card->ports.size() && p < 4; ++p) {
            const auto output = std::dynamic_pointer_cast<st_W6OutputPortInfo>(card->ports.at(p));
            if (card->ports.at(p))
                m_cardWidgets.at(cardCount + card->iCardID)->setPortVariant(p, output && output->_outCardType == 1 ? 3 : 1);
        }
    }
}

void OvMonitorEditWidgetW6::fillLists()
{
    ui.comboBox_mode->clear();
    ui.comboBox_mode->addItems({tr("默认模式"), tr("分辨率模式"), tr("OvIR模式")});
    ui.comboBox_DisplayPort->clear();
    ui.comboBox_DisplayPort->addItem(tr("无绑定"));
    const QList<st_MonitorInfoStru> outputs = OvMonitorManager::instance()->localOutputInfos();
    for (int i = 0; i < outputs.size(); ++i)
        ui.comboBox_DisplayPort->addItem(QStringLiteral("Monitor%1").arg(i + 1));
    ui.comboBox_DisplayPort->setCurrentIndex(0);
}

void OvMonitorEditWidgetW6::setupStage()
{
    m_stage = OvStageManager::instance()->createStage(stageGuid, stageName);
    if (m_stage && m_stage->background()) {
        m_stage->background()->setName(stageName);
        m_stage->background()->setBackColor(QColor(QStringLiteral("#000000")));
    }
    canvas()->setStage(m_stage);
}

OvMonitorEditWidgetW6::~OvMonitorEditWidgetW6()
{
    canvas()->disconnect(this);
    m_inputEdits.clear();
    m_outputEdits.clear();
    m_portRects.clear();
    m_movedRects.clear();
    // The canvas drops its rectangles and lets go of the stage before it goes.
    canvas()->detachStage();
    if (OvRenderRectManager *rects = OvRenderRectManager::existing())
        rects->removeRenderRectByOwner(this);
    OvStageManager::instance()->removeStage(stageGuid);
    m_stage = nullptr;
    m_currentPort.reset();
}

void OvMonitorEditWidgetW6::getFixedSize(int &width, int &height)
{
    width = 1177;
    height = 610;
    fitIntoScreen(width, height);
}

// ------------------------------------------------------------ first show

void OvMonitorEditWidgetW6::showEvent(QShowEvent *event)
{
    if (!m_shown) {
        m_shown = true;
        {
            const OvRenderFreeze batch;
            for (OvMonitorItem *screen : W6MonitorManager::instance()->screens())
                if (auto *w6 = qobject_cast<W6MonitorItem *>(screen))
                    addOutputRect(w6);
        }
        selectPortButton(ui.widget_input, 0);
        showInputPort(0, 0);
    }
    OvDialogContentBase::showEvent(event);
}

void OvMonitorEditWidgetW6::addOutputRect(W6MonitorItem *item)
{
    const std::shared_ptr<st_W6MonitorInfoStru> record = item->getW6MonitorInfoPtr();
    QString labelText = record->name;
    if (const CardPtr card = outputCardById(record->cardID))
        if (const PortPtr port = portAt(card, record->portID))
            labelText = port->sDisplayName;
    const float angle = std::round(OvPointRectGeometry::rotationDegrees(record->position));

    OvCanvasItem *background = m_stage ? m_stage->background() : nullptr;
    IOrvaneFrame *frame = nullptr;
    if (IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player())
        if (FAILED(core->CreateFrame(&frame)))
            frame = nullptr;
    if (frame) {
        FRAME_PROPERTY look{0, 1, 3, 0.0f, 0, 0, 0};
        frame->SetFrameInfo(&look);
    }
    st_RenderRectInfo info;
    info.owner = this;
    info.source = frame;
    info.sourceKind = st_RenderRectInfo::SourceFrame;
    info.destination = background;
    info.coordinateSpace = st_RenderRectInfo::CanvasSpace;
    info.srcRect = record->position;
    info.dstRect = record->position;
    info.mapper = canvas();
    info.visible = !record->bClosed;
    info.group = st_RenderRectInfo::GroupW6MonitorEditor;
    info.angle = angle;
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(info);
    if (!rect)
        return;
    rect->setName(QStringLiteral("Frame[%1]->Canvas[%2]").arg(labelText, background ? background->name() : QString()));
    FRAME_PROPERTY border{borderColour, 1, 1, angle, 3, 0, 0};
    rect->addSubFrame(OvRenderRectBase::Border, border, canvas()->viewWindow());
    item->setInfo(*record);
    rect->setAutoDeleteSrcObj(true);
    m_portRects.insert({record->cardID, record->portID}, rect);
    canvas()->addEditRect(rect, rectEditMode, 0xffff, false, false);
    if (OvRenderRectFrame *frameText = rect->subFrame(OvRenderRectBase::Border))
        frameText->addFrameText(0, labelText, 16, 0xFFFFFFFFu, 0xFFFFFFu, 3, 3, !record->bNameHidden);
    canvas()->setRectVisible(rect, !record->bClosed);
    canvas()->updateSceneRect();
}

// ------------------------------------------------------------ sending

void OvMonitorEditWidgetW6::getParam(void *)
{
    m_portsSent = false;
    sendPorts(m_inputEdits, InputPort);
    sendPorts(m_outputEdits, OutputPort);
    sendMovedOutputs();
    if (m_portsSent)
        OvMsgEngine::instance()->sendSignal(portsChangedMessage, false);
}

// Each command gets a record of its own, so the copies stay the editor's.
void OvMonitorEditWidgetW6::sendPorts(const QList<PortPtr> &copies, int kind)
{
    for (const PortPtr &copy : copies) {
        m_portsSent = true;
        OvMonitorCommands::run(OvMonitorCommands::w6CardPortModify(*copy, kind, true));
    }
}

// The output's record is copied and the copy carries the new place; the
// live record changes only through the command.
void OvMonitorEditWidgetW6::sendMovedOutputs()
{
    for (OvRenderRectBase *rect : m_movedRects) {
        bool found = false;
        const PortKey key = keyOfRect(rect, &found);
        if (!found)
            continue;
        for (OvMonitorItem *screen : W6MonitorManager::instance()->screens()) {
            auto *w6 = qobject_cast<W6MonitorItem *>(screen);
            const std::shared_ptr<st_W6MonitorInfoStru> live = w6 ? w6->getW6MonitorInfoPtr() : nullptr;
            if (!live || live->cardID != key.first || live->portID != key.second)
                continue;
            st_W6MonitorInfoStru record = *live;
            record.position = rect->dstRect();
            if (const auto copy = std::dynamic_pointer_cast<st_W6OutputPortInfo>(findEditedPort(OutputPort, key)))
                record.bClosed = !copy->m_bEnableOutput;
            OvMonitorCommands::run(OvMonitorCommands::modify(record.guid, record));
            break;
        }
    }
}

#include "moc_OvMonitorEditWidgetW6.cpp"
