#include "ui/OvDebugInfoPanel.h"

#include "ui/OvDebugInfoWidget.h"

#include "shell/OvSDNetwork.h"

#include "command/OvCommandBase.h"
#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "perfinfo/OvPerformanceInfo.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
Q_LOGGING_CATEGORY(debugPanelCategory, "Orvane")

const int performanceSettingId = 7;    // the global-control family's PerformanceSetting
const int manualClockRoles = 0x4 | 0x8 | 0x10;
const char *const greenValue = "font-family:Arial;font-size:12pt;color:rgb(8,109,8);";
const char *const redValue = "font-family:Arial;font-size:12pt;color:rgb(255,0,0);";
const char *const fieldSeparator = "***";

// The switch pictures, loaded once for every panel of the process; a drawn
// switch where the pictures are missing.
const QImage &switchPicture(bool on)
{
    static const QImage opened(QStringLiteral(":/timecode/Resources/timecode/icon_openxu.png"));
    static const QImage closed(QStringLiteral(":/timecode/Resources/timecode/icon_closexu.png"));
    return on ? opened : closed;
}

void paintSwitch(QPainter &painter, const OvUILIB::OvToolButton::ToolOption &option)
{
    const bool on = option.state & 2;
    const QRect area = painter.viewport();
    const QImage &picture = switchPicture(on);
    if (!picture.isNull()) {
        painter.drawImage(area, picture);
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? QColor(0x34, 0x72, 0xc0) : QColor(0x88, 0x88, 0x88));
    painter.drawRoundedRect(area, area.height() / 2.0, area.height() / 2.0);
    painter.setBrush(Qt::white);
    const int knob = area.height() - 4;
    painter.drawEllipse(on ? area.right() - knob - 2 : area.left() + 2, area.top() + 2, knob, knob);
}

// Green below 80, red from 80. Set only on a change: a new style sheet
// polishes the label again, the costliest step of a report.
void showLoad(QLabel *label, const QString &number)
{
    label->setText(number + QLatin1Char('%'));
    const QString style = QString::fromLatin1(number.toDouble() < 80 ? greenValue : redValue);
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}
}

OvDebugInfoPanel::OvDebugInfoPanel(QWidget *parent) : QWidget(parent)
{
    confirmRemote = [](QWidget *owner, const QString &question) {
        return OvTipDlg::question(owner, tr("提示"), question,
                                  OvFrameDialog::StandardButtons(OvFrameDialog::Yes | OvFrameDialog::No),
                                  OvFrameDialog::No)
               == OvFrameDialog::Yes;
    };
    buildForm();
    for (OvUILIB::OvToolButton *button : {Chk_Log, Chk_Decode, Chk_Render, Chk_ClockAdjust, Chk_ClockSys, Chk_Watch,
                                          Chk_DebugMode})
        OvUILIB::setPaintFunction(button, paintSwitch);
    OvUILIB::setCheckBoxStyle(Chk_SwitchSys);
    Chk_SwitchSys->setChecked(true);
    switchKeys = {{Chk_Log, QStringLiteral("RT_CoreWriteLog")},     {Chk_ClockSys, QStringLiteral("RT_ClockSys")},
                  {Chk_Decode, QStringLiteral("RT_EnDecode")},       {Chk_Render, QStringLiteral("RT_EnRender")},
                  {Chk_ClockAdjust, QStringLiteral("RT_CorrectClock")}, {Chk_Watch, QStringLiteral("RT_SysMonitor")}};
    for (QAbstractButton *button : switchKeys.keys())
        connect(button, &QAbstractButton::clicked, this, &OvDebugInfoPanel::onCheckChange);
    connect(cmb_DrawLine, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvDebugInfoPanel::onDrawLineChanged);
    connect(spin_ManulClock, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvDebugInfoPanel::onManualClockChanged);
    refreshTimer = new QTimer(this);
    refreshTimer->setInterval(1000);
    connect(refreshTimer, &QTimer::timeout, this, &OvDebugInfoPanel::refresh);
    Chk_DebugMode->setChecked(OvConfiger::instance()->value(QStringLiteral("DevelopTool")).toBool());
    connect(Chk_DebugMode, &QAbstractButton::clicked, this, &OvDebugInfoPanel::onDebugModeClicked);
    frame_17->hide();
    frame_14->hide();
}

OvDebugInfoPanel::~OvDebugInfoPanel()
{
    for (OvDebugInfoWidget *box : qAsConst(infoBoxes)) {
        boxRow->removeWidget(box);
        delete box;
    }
    infoBoxes.clear();
    switchKeys.clear();
}

void OvDebugInfoPanel::buildForm()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("OvDebugInfoPanel"));
    setWindowTitle(tr("OvDebugInfoPanel"));
    resize(1077, 682);
    auto *panelRow = new QHBoxLayout(this);
    panelRow->setSpacing(1);
    panelRow->setContentsMargins(0, 0, 0, 0);

    auto *switchArea = new QScrollArea(this);
    switchArea->setObjectName(QStringLiteral("scrollArea_Switch"));
    switchArea->setFixedWidth(260);
    switchArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    switchArea->setWidgetResizable(true);
    scrollContents = new QWidget();
    scrollContents->setObjectName(QStringLiteral("scrollContents"));
    auto *rows = new QVBoxLayout(scrollContents);
    rows->setObjectName(QStringLiteral("verticalLayout"));
    rows->setSpacing(9);
    const QString green = QStringLiteral("rgb(8, 109, 8)"), red = QStringLiteral("rgb(255, 0, 0)"),
                  black = QStringLiteral("rgb(0, 0, 0)");
    lb_Core = addValueRow("frame_2", "lbCoreCountName", tr("内核文件个数："), "lb_Core", QStringLiteral("00"), green);
    lb_File = addValueRow("frame_3", "lbCoreCountName_2", tr("界面文件个数："), "lb_File", QStringLiteral("00"), green);
    lb_CPU = addValueRow("frame_4", "lbCoreCountName_3", tr("CPU："), "lb_CPU", QStringLiteral("00"), red);
    lb_Memory = addValueRow("frame_5", "lbCoreCountName_4", tr("内存："), "lb_Memory", QStringLiteral("00"), green);
    lb_RealTime = addValueRow("frame_6", "lbCoreCountName_5", tr("实时时钟："), "lb_RealTime",
                              QStringLiteral("00:00:00:000"), black);
    lb_AdjustTime = addValueRow("frame_7", "lbCoreCountName_6", tr("校正时钟："), "lb_AdjustTime",
                                QStringLiteral("00:00:00:000"), black);
    addSeparator("label_2");
    Chk_SwitchSys = new OvUILIB::OvToolButton();
    Chk_SwitchSys->setObjectName(QStringLiteral("Chk_SwitchSys"));
    Chk_SwitchSys->setText(tr("切换时同步"));
    Chk_SwitchSys->setCheckable(true);
    Chk_SwitchSys->setFixedSize(160, 24);
    // It draws its own text in its palette's colour: the application's light
    // text would not read on the light panel.
    Chk_SwitchSys->setStyleSheet(QStringLiteral("color:rgb(0,0,0);"));
    frame_8 = addRow("frame_8", nullptr, QString(), Chk_SwitchSys);
    cmb_DrawLine = new QComboBox();
    cmb_DrawLine->setObjectName(QStringLiteral("cmb_DrawLine"));
    cmb_DrawLine->setFixedSize(100, 22);
    cmb_DrawLine->setFocusPolicy(Qt::ClickFocus);
    // The panel is light: the application's light combo-box text would not read on it.
    cmb_DrawLine->setStyleSheet(QStringLiteral("QComboBox{color:rgb(0,0,0);}"));
    cmb_DrawLine->addItems({tr("无"), tr("水平"), tr("垂直")});
    addRow("frame_9", "lbCoreCountName_7", tr("画线："), cmb_DrawLine);
    Chk_Log = addSwitchRow("frame_10", "lbCoreCountName_8", tr("时钟校正日志："), "Chk_Log");
    Chk_Decode = addSwitchRow("frame_11", "lbCoreCountName_9", tr("启用解码："), "Chk_Decode");
    Chk_Render = addSwitchRow("frame_12", "lbCoreCountName_10", tr("启用渲染："), "Chk_Render");
    Chk_ClockAdjust = addSwitchRow("frame_13", "lbCoreCountName_11", tr("时间校正："), "Chk_ClockAdjust");
    Chk_ClockSys = addSwitchRow("frame_14", "lbCoreCountName_12", tr("时钟同步："), "Chk_ClockSys");
    frame_14 = scrollContents->findChild<QFrame *>(QStringLiteral("frame_14"));
    Chk_Watch = addSwitchRow("frame_15", "lbCoreCountName_13", tr("监视工具："), "Chk_Watch");
    addSeparator("label_3");
    spin_ManulClock = new QSpinBox();
    spin_ManulClock->setObjectName(QStringLiteral("spin_ManulClock"));
    spin_ManulClock->setFixedSize(60, 24);
    frame_17 = addRow("frame_17", "lbCoreCountName_15", tr("手动时钟："), spin_ManulClock);
    Chk_DebugMode = addSwitchRow("frame_16", "lbCoreCountName_14", tr("调试模式："), "Chk_DebugMode");
    frame_16 = scrollContents->findChild<QFrame *>(QStringLiteral("frame_16"));
    rows->addStretch(1);
    switchArea->setWidget(scrollContents);
    panelRow->addWidget(switchArea);

    auto *frame_Info = new QFrame(this);
    frame_Info->setObjectName(QStringLiteral("frame_Info"));
    auto *infoColumn = new QVBoxLayout(frame_Info);
    infoColumn->setContentsMargins(0, 0, 0, 0);
    auto *stackedWidget = new QStackedWidget(frame_Info);
    stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    auto *page_corelist = new QWidget();
    page_corelist->setObjectName(QStringLiteral("page_corelist"));
    auto *pageColumn = new QVBoxLayout(page_corelist);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    auto *scrollArea = new QScrollArea(page_corelist);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    scrollArea->setWidgetResizable(true);
    auto *boxContents = new QWidget();
    boxContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *contentsRow = new QHBoxLayout(boxContents);
    boxRow = new QHBoxLayout();
    boxRow->setObjectName(QStringLiteral("horizontalLayout"));
    boxRow->setSpacing(1);
    contentsRow->addLayout(boxRow);
    contentsRow->addStretch(1);
    scrollArea->setWidget(boxContents);
    pageColumn->addWidget(scrollArea);
    stackedWidget->addWidget(page_corelist);
    stackedWidget->setCurrentWidget(page_corelist);
    infoColumn->addWidget(stackedWidget);
    panelRow->addWidget(frame_Info, 1);
}

QFrame *OvDebugInfoPanel::addRow(const char *frameName, const char *nameLabel, const QString &name, QWidget *control)
{
    auto *frame = new QFrame(scrollContents);
    frame->setObjectName(QString::fromLatin1(frameName));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFixedHeight(30);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(6, 0, 6, 0);
    if (nameLabel) {
        auto *label = new QLabel(name, frame);
        label->setObjectName(QString::fromLatin1(nameLabel));
        label->setStyleSheet(QStringLiteral("font-family:Arial;font-size:12pt;color:rgb(0,0,0);"));
        row->addWidget(label);
    }
    control->setParent(frame);
    row->addWidget(control);
    row->addStretch(1);
    scrollContents->layout()->addWidget(frame);
    return frame;
}

QLabel *OvDebugInfoPanel::addValueRow(const char *frameName, const char *nameLabel, const QString &name,
                                      const char *valueName, const QString &initial, const QString &colour)
{
    auto *value = new QLabel(initial);
    value->setObjectName(QString::fromLatin1(valueName));
    value->setStyleSheet(QStringLiteral("font-family:Arial;font-size:12pt;color:%1;").arg(colour));
    addRow(frameName, nameLabel, name, value);
    return value;
}

OvUILIB::OvToolButton *OvDebugInfoPanel::addSwitchRow(const char *frameName, const char *nameLabel,
                                                      const QString &name, const char *switchName)
{
    auto *button = new OvUILIB::OvToolButton();
    button->setObjectName(QString::fromLatin1(switchName));
    button->setCheckable(true);
    button->setFixedSize(32, 16);
    // The switch draws only its picture: a screen reader, and a test that
    // reads the panel as one, know it by its row's name.
    QString spoken = name.trimmed();
    while (spoken.endsWith(QLatin1Char(':')) || spoken.endsWith(QChar(0xFF1A)))
        spoken.chop(1);
    button->setAccessibleName(spoken);
    addRow(frameName, nameLabel, name, button);
    return button;
}

void OvDebugInfoPanel::addSeparator(const char *name)
{
    auto *line = new QLabel(scrollContents);
    line->setObjectName(QString::fromLatin1(name));
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color:rgb(85, 85, 85);"));
    scrollContents->layout()->addWidget(line);
}

void OvDebugInfoPanel::startRefresh()
{
    refreshTimer->start();
    controlsPending = true;
}

void OvDebugInfoPanel::stopRefresh()
{
    refreshTimer->stop();
}

void OvDebugInfoPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    refreshTimer->start();
}

void OvDebugInfoPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    refreshTimer->stop();
}

void OvDebugInfoPanel::setClockSyncRowVisible(bool visible)
{
    frame_14->setVisible(visible);
}

void OvDebugInfoPanel::setDebugModeRowVisible(bool visible)
{
    frame_16->setVisible(visible);
}

void OvDebugInfoPanel::setSwitchSyncRowVisible(bool visible)
{
    frame_8->setVisible(visible);
}

QString OvDebugInfoPanel::requestCon() const
{
    return property("RequestCon").toString();
}

void OvDebugInfoPanel::refresh()
{
    if (!property("RequestCon").isValid())
        return;
    const QString station = requestCon();
    if (station == QLatin1String(localStation)) {
        OvPerformanceInfo *counters = OvPerformanceInfo::instance();
        showReport(counters->reportText());
        updateInfoBoxes(QStringList{counters->globalInfo()} + counters->mediaInfo());
        return;
    }
    if (!outstanding)
        requestRemoteReport(station);
}

void OvDebugInfoPanel::requestRemoteReport(const QString &station)
{
    QPointer<OvDebugInfoPanel> panel(this);
    outstanding = OvSDNetwork::shared()->sendRequest(
        station, reportRequest, OvDataPack(), requestWaitMs, [panel, station](const QVariant &result, bool answered) {
            if (!panel)
                return;
            panel->outstanding = false;
            QStringList list = result.toStringList();
            // The station shown may have changed meanwhile.
            if (!answered || list.size() < 2 || panel->requestCon() != station)
                return;
            panel->showReport(list.takeFirst());
            panel->updateInfoBoxes(list);
        });
}

int OvDebugInfoPanel::stationRole(const QString &station) const
{
    OvSDNetwork *network = OvSDNetwork::shared();
    return station == QLatin1String(localStation) ? network->localRole() : network->nodeOf(station).role;
}

void OvDebugInfoPanel::showReport(const QString &report)
{
    const QStringList parts = report.split(QLatin1String(fieldSeparator), Qt::KeepEmptyParts);
    if (parts.size() != reportFields)
        return;
    lb_Core->setText(parts.at(0));
    lb_File->setText(parts.at(1));
    showLoad(lb_CPU, parts.at(2));
    showLoad(lb_Memory, parts.at(3));
    lb_RealTime->setText(parts.at(4));
    lb_AdjustTime->setText(parts.at(5));
    if (stationRole(requestCon()) & manualClockRoles)
        frame_17->setVisible(parts.at(11) != QLatin1String("1"));
    if (controlsPending) {
        setControlsFrom(parts);
        controlsPending = false;
    }
}

void OvDebugInfoPanel::setControlsFrom(const QStringList &parts)
{
    auto on = [&parts](int field) { return parts.at(field) == QLatin1String("1"); };
    {
        const QSignalBlocker quietCombo(cmb_DrawLine);
        const QSignalBlocker quietSpin(spin_ManulClock);
        cmb_DrawLine->setCurrentIndex(parts.at(6).toInt());
        spin_ManulClock->setValue(parts.at(12).toInt());
    }
    Chk_Log->setChecked(on(7));
    Chk_Decode->setChecked(on(8));
    Chk_Render->setChecked(on(9));
    Chk_ClockAdjust->setChecked(on(10));
    Chk_ClockSys->setChecked(on(11));
    Chk_Watch->setChecked(on(13));
}

void OvDebugInfoPanel::updateInfoBoxes(const QStringList &entries)
{
    if (entries.isEmpty())
        return;
    QStringList noted;
    const QStringList global = entries.first().split(QLatin1String(fieldSeparator), Qt::KeepEmptyParts);
    if (global.size() == 2) {
        noted.append(global.at(0));
        if (!infoBoxes.contains(global.at(0)))
            addInfoBox(global.at(0), tr("全局信息"), QString());
        infoBoxes.value(global.at(0))->setText(global.at(1));
    }
    for (int i = 1; i < entries.size(); ++i) {
        const QStringList parts = entries.at(i).split(QLatin1String(fieldSeparator), Qt::KeepEmptyParts);
        if (parts.size() != 4)
            continue;
        noted.append(parts.at(0));
        if (!infoBoxes.contains(parts.at(0)))
            addInfoBox(parts.at(0), parts.at(1), parts.at(2));
        infoBoxes.value(parts.at(0))->setText(parts.at(3));
    }
    for (const QString &key : infoBoxes.keys()) {
        if (noted.contains(key))
            continue;
        OvDebugInfoWidget *box = infoBoxes.take(key);
        boxRow->removeWidget(box);
        delete box;
    }
}

void OvDebugInfoPanel::addInfoBox(const QString &key, const QString &title, const QString &toolTip)
{
    auto *box = new OvDebugInfoWidget();
    box->setFixedWidth(OvDebugInfoWidget::boxWidth);
    box->setTitle(title, toolTip);
    boxRow->addWidget(box);
    infoBoxes.insert(key, box);
}

bool OvDebugInfoPanel::confirmedForRemote(const QString &station, const QVariantMap &settings)
{
    if (!OvSDNetwork::shared()->isProvenPeer(station)) {
        qCWarning(debugPanelCategory).noquote()
            << "Run-time settings not sent to" << station << ": its connection did not prove the station secret";
        return false;
    }
    QStringList off;
    if (settings.contains(QStringLiteral("RT_EnDecode")) && !settings.value(QStringLiteral("RT_EnDecode")).toBool())
        off.append(tr("解码"));
    if (settings.contains(QStringLiteral("RT_EnRender")) && !settings.value(QStringLiteral("RT_EnRender")).toBool())
        off.append(tr("渲染"));
    if (off.isEmpty())
        return true;
    const QString question = tr("关闭%1后【%2】的输出将停止画面，是否确定?").arg(off.join(QLatin1Char('/')), station);
    return confirmRemote && confirmRemote(this, question);
}

bool OvDebugInfoPanel::applySettings(const QVariantMap &settings)
{
    const QString station = requestCon();
    if (station != QLatin1String(localStation)) {
        if (!confirmedForRemote(station, settings))
            return false;
        OvDataPack pack;
        OvDataPack::setArguments(pack, settings);
        return OvSDNetwork::shared()->sendRequest(station, settingsRequest, pack, requestWaitMs, OvSDNetwork::Reply());
    }
    OvDataPack pack;
    OvDataPack::setArguments(pack, settings);
    OvCMD::CommandPtr command = OvCMD::createCommand(performanceSettingId, pack);
    if (!command) {
        qCWarning(debugPanelCategory) << "No performance-setting command is registered; nothing changed";
        return false;
    }
    if (!Chk_SwitchSys->isChecked())
        command->setSyncFlags(0);
    OvCMD::executeCommand(command);
    return true;
}

void OvDebugInfoPanel::onCheckChange()
{
    auto *button = qobject_cast<QAbstractButton *>(sender());
    if (!button || !switchKeys.contains(button))
        return;
    const QVariantMap settings{{switchKeys.value(button), button->isChecked()},
                               {QStringLiteral("PerformConnent"), OvSDNetwork::shared()->localNode().address.toString()}};
    // A change the operator declined, or that could not go out, is not
    // shown as made.
    if (!applySettings(settings))
        button->setChecked(!button->isChecked());
}

void OvDebugInfoPanel::onDrawLineChanged(int index)
{
    applySettings({{QStringLiteral("RT_DrawLine"), index}});
}

void OvDebugInfoPanel::onManualClockChanged(int value)
{
    applySettings({{QStringLiteral("RT_ClockSysManual"), value}});
}

void OvDebugInfoPanel::onDebugModeClicked(bool checked)
{
    OvConfiger::instance()->setConfigValue(QStringLiteral("DevelopTool"), checked);
    if (OvMsgEngine *bus = OvMsgEngine::instance())
        bus->sendMessage(debugModeMessage, checked, true);
}

QVariant OvDebugInfoPanel::answerReportRequest(bool fromProvenPeer)
{
    if (!fromProvenPeer)
        return QVariant();
    OvPerformanceInfo *counters = OvPerformanceInfo::instance();
    return QStringList{counters->reportText(), counters->globalInfo()} + counters->mediaInfo();
}
