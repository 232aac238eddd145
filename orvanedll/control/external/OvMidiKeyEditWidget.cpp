#include "control/external/OvMidiKeyEditWidget.h"

#include "control/external/ComboBoxNoWheel.h"
#include "control/external/OvMidiExtrnalControlManager.h"
#include "control/external/OvMidiOutColorsWidget.h"

#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "kit/OvDoubleSlider.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPainter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
constexpr int maxChannel = 16;
constexpr int maxKey = 127;
constexpr int maxState = 18;
constexpr int keyCount = 128;

bool sameMessage(const Channel_Midi &a, const Channel_Midi &b)
{
    return a.type == b.type && a.key == b.key && (a.chn == b.chn || a.chn == 0 || b.chn == 0);
}

QImage checkStrip(bool checked)
{
    return OvUILIB::buttonPicture(checked ? QStringLiteral(":/settingPanel/Resources/settingPanel/btn_check_dis_nor_hot_pre.png")
                                          : QStringLiteral(":/settingPanel/Resources/settingPanel/btn_notcheck_dis_nor_hot_pre.png"));
}
} // namespace

OvMidiKeyEditWidget::OvMidiKeyEditWidget(QWidget *parent, OvMidiExtrnalControlManager *manager)
    : OvMappingEditorBase(parent, 24),
      m_manager(manager ? manager : OvMidiExtrnalControlManager::instance())
{
    setObjectName(QStringLiteral("OvMidiKeyEditWidget"));
    m_snapshot = m_manager->invokeConfs();
    m_conf = m_manager->invokeConf(noCommand);
    resize(675, 540);
    editColumn()->setSpacing(3);
    setStudyImages(tr("学习"));
    buildRows();
    frameMd->hide();
    frameRange->hide();
    setRowsEnabled(false);
    connect(m_manager, &OvMidiExtrnalControlManager::channelStudy, this, &OvMidiKeyEditWidget::onChannelStudy);
    connect(btnStudy, &QAbstractButton::toggled, this, &OvMidiKeyEditWidget::onStudyToggled);
    connect(clearBtn, &QAbstractButton::clicked, this, &OvMidiKeyEditWidget::onClearBtnClicked);
    connect(slider, &OvUILIB::OvDoubleSlider::minValueChanged, this, &OvMidiKeyEditWidget::onSliderMinValueChanged);
    connect(slider, &OvUILIB::OvDoubleSlider::maxValueChanged, this, &OvMidiKeyEditWidget::onSliderMaxValueChanged);
    QMetaObject::connectSlotsByName(this);
    refreshControls();
}

OvMidiKeyEditWidget::~OvMidiKeyEditWidget()
{
    if (tableChanged())
        m_manager->writeConfig();
    m_manager->setLearning(false);
    m_manager->setLearnAccept(false);
}

void OvMidiKeyEditWidget::showDialog()
{
    runInFrame(tr("MIDI映射"), new OvMidiKeyEditWidget(OvMainWindowAccess::current()));
}

bool OvMidiKeyEditWidget::tableChanged() const
{
    return m_manager->invokeConfs() != m_snapshot;
}

QFrame *OvMidiKeyEditWidget::addRow(const char *name, const QString &label)
{
    auto *row = new QFrame(this);
    row->setObjectName(QString::fromLatin1(name));
    row->setFixedHeight(30);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    layout->addWidget(rowLabel(label, row));
    editColumn()->addWidget(row);
    m_rows << row;
    return row;
}

void OvMidiKeyEditWidget::buildRows()
{
    frameCh = addRow("frameCh", tr("通道："));
    comboBoxCh = new QComboBox(frameCh);
    comboBoxCh->setObjectName(QStringLiteral("comboBoxCh"));
    comboBoxCh->setFixedWidth(240);
    comboBoxCh->addItem(QStringLiteral("omni"));
    for (int channel = 1; channel <= maxChannel; ++channel)
        comboBoxCh->addItem(QString::number(channel));
    lbTip = new QLabel(tr("注：面向当前选中预案组"), frameCh);
    lbTip->setObjectName(QStringLiteral("lbTip"));
    lbTip->setStyleSheet(QStringLiteral("color:#999999;"));
    lbTip->hide();
    frameCh->layout()->addWidget(comboBoxCh);
    frameCh->layout()->addWidget(lbTip);
    static_cast<QHBoxLayout *>(frameCh->layout())->addStretch(1);

    frameCtorl = addRow("frameCtorl", tr("值："));
    buildValueRow(frameCtorl);
    frameLight = addRow("frameLight", tr("亮灯："));
    buildLightRow(frameLight);
    frameMd = addRow("frameMd", tr("模式："));
    comboBoxValueType = new QComboBox(frameMd);
    comboBoxValueType->setObjectName(QStringLiteral("comboBoxValueType"));
    comboBoxValueType->setFixedWidth(116);
    comboBoxValueType->addItems({tr("相对值"), tr("绝对值")});
    frameMd->layout()->addWidget(comboBoxValueType);
    static_cast<QHBoxLayout *>(frameMd->layout())->addStretch(1);
    frameRange = addRow("frameRange", tr("范围： "));
    buildRangeRow(frameRange);
}

void OvMidiKeyEditWidget::buildValueRow(QFrame *row)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    comboBoxCtrlM = new QComboBox(row);
    comboBoxCtrlM->setObjectName(QStringLiteral("comboBoxCtrlM"));
    comboBoxCtrlM->setFixedWidth(116);
    comboBoxCtrlM->addItems({tr("Note"), tr("CC")});
    comboBoxCtrl = new QComboBox(row);
    comboBoxCtrl->setObjectName(QStringLiteral("comboBoxCtrl"));
    comboBoxCtrl->setFixedWidth(116);
    layout->addWidget(comboBoxCtrlM);
    layout->addWidget(comboBoxCtrl);
    lock = new OvUILIB::OvToolButton(row);
    lock->setObjectName(QStringLiteral("lock"));
    lock->setText(tr("钢琴模式"));
    inverted = new OvUILIB::OvToolButton(row);
    inverted->setObjectName(QStringLiteral("inverted"));
    inverted->setText(tr("反转"));
    for (OvUILIB::OvToolButton *button : {lock, inverted}) {
        OvUILIB::setCheckImagesWithText(button, checkStrip(false), checkStrip(true));
        button->setCheckable(true);
        button->setMinimumSize(72, 20);
        button->setMaximumHeight(22);
        layout->addWidget(button);
    }
    layout->addStretch(1);
}

void OvMidiKeyEditWidget::buildLightRow(QFrame *row)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    comboBoxStatus = new QComboBox(row);
    comboBoxStatus->setObjectName(QStringLiteral("comboBoxStatus"));
    comboBoxStatus->setFixedWidth(116);
    btnClr = new OvUILIB::OvToolButton(row);
    btnClr->setObjectName(QStringLiteral("btnClr"));
    btnClr->setFixedSize(68, 23);
    btnClr->setToolTip(tr("颜色选择"));
    layout->addWidget(comboBoxStatus);
    layout->addWidget(btnClr);
    layout->addStretch(1);
}

void OvMidiKeyEditWidget::buildRangeRow(QFrame *row)
{
    auto *layout = static_cast<QHBoxLayout *>(row->layout());
    auto *range = new QWidget(row);
    range->setFixedWidth(240);
    auto *inner = new QHBoxLayout(range);
    inner->setContentsMargins(0, 0, 0, 0);
    left = new QLabel(QStringLiteral("0"), range);
    left->setObjectName(QStringLiteral("left"));
    slider = new OvUILIB::OvDoubleSlider(range);
    slider->setObjectName(QStringLiteral("slider"));
    slider->setFocusPolicy(Qt::StrongFocus);
    slider->setRange(0, 100);
    right = new QLabel(QStringLiteral("100"), range);
    right->setObjectName(QStringLiteral("right"));
    right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    inner->addWidget(left);
    inner->addWidget(slider, 1);
    inner->addWidget(right);
    layout->addWidget(range);
    layout->addStretch(1);
}

OvMappingEditorBase::RowBinding OvMidiKeyEditWidget::rowBinding(int id) const
{
    const MidiInvokeConf conf = m_manager->invokeConf(id);
    return {OvMidiExtrnalControlManager::channelText(conf.chno), conf.modeSelect, conf.mode, QVariant()};
}

void OvMidiKeyEditWidget::resetSelection()
{
    m_currentId = noCommand;
    m_conf = m_manager->invokeConf(noCommand);
    refreshControls();
}

void OvMidiKeyEditWidget::setRowsEnabled(bool enabled)
{
    for (QFrame *row : qAsConst(m_rows))
        row->setEnabled(enabled);
}

int OvMidiKeyEditWidget::currentState() const
{
    const QVariant state = comboBoxStatus->currentData();
    return state.isValid() ? state.toInt() : -1;
}

void OvMidiKeyEditWidget::on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    if (!current || !keyCell(current->row()))
        return;
    m_currentId = commandOfRow(current->row());
    m_conf = m_manager->invokeConf(m_currentId);
    if (m_conf.chno.chn == -1) {
        // An unbound command proposes the message kind its action wants.
        if (m_conf.action == 1 || m_conf.action == 2)
            m_conf.chno.type = 0;
        else if (m_conf.action == 0)
            m_conf.chno.type = 1;
        hideClearButton();
    } else if (btnStudy->isChecked()) {
        placeClearButton(m_currentId);
    } else {
        hideClearButton();
    }
    showKeyText();
    refreshControls();
}

void OvMidiKeyEditWidget::showKeyText()
{
    const int row = rowOf(m_currentId);
    if (row >= 0)
        keyCell(row)->setText(OvMidiExtrnalControlManager::channelText(m_conf.chno));
}

void OvMidiKeyEditWidget::refreshControls()
{
    left->setText(QString::number(m_conf.lValue));
    right->setText(QString::number(m_conf.rValue));
    {
        const QSignalBlocker blocker(comboBoxCtrlM);
        comboBoxCtrlM->setCurrentIndex(m_conf.chno.type);
    }
    showKeySelectors();
    const QSignalBlocker lockBlocker(lock), invertBlocker(inverted), statusBlocker(comboBoxStatus),
        typeBlocker(comboBoxValueType), sliderBlocker(slider);
    lock->setChecked(m_conf.lock);
    inverted->setChecked(m_conf.inverted);
    comboBoxStatus->clear();
    for (auto it = m_conf.statusClr.cbegin(); it != m_conf.statusClr.cend(); ++it)
        comboBoxStatus->addItem(m_manager->stateName(it.key()), it.key());
    comboBoxStatus->setCurrentIndex(0);
    comboBoxValueType->setCurrentIndex(m_conf.valType);
    slider->setMinValue(m_conf.lValue);
    slider->setMaxValue(m_conf.rValue);
    refreshColourButton();
}

void OvMidiKeyEditWidget::showKeySelectors()
{
    const QSignalBlocker typeBlocker(comboBoxCtrlM), channelBlocker(comboBoxCh), keyBlocker(comboBoxCtrl);
    comboBoxCtrlM->setCurrentIndex(m_conf.chno.type);
    applyLayoutRule();
    comboBoxCh->setCurrentIndex(m_conf.chno.chn);
    comboBoxCtrl->setCurrentIndex(m_conf.chno.key);
}

void OvMidiKeyEditWidget::applyLayoutRule()
{
    const bool controller = comboBoxCtrlM->currentIndex() == 1;
    frameMd->setVisible(controller);
    frameRange->setVisible(controller);
    frameLight->setVisible(!controller);
    const bool switchNote = !controller && m_conf.action == 2;
    lock->setVisible(switchNote);
    inverted->setVisible(switchNote);
    fillKeyNames();
}

void OvMidiKeyEditWidget::fillKeyNames()
{
    const bool controller = comboBoxCtrlM->currentIndex() == 1;
    if (comboBoxCtrl->count() == keyCount && controller == m_controllerNames)
        return;
    m_controllerNames = controller;
    const QSignalBlocker blocker(comboBoxCtrl);
    const int kept = comboBoxCtrl->currentIndex();
    comboBoxCtrl->clear();
    for (int number = 0; number < keyCount; ++number)
        comboBoxCtrl->addItem(controller ? OvMidiExtrnalControlManager::ccText(number)
                                         : OvMidiExtrnalControlManager::noteText(number));
    comboBoxCtrl->setCurrentIndex(kept);
}

void OvMidiKeyEditWidget::refreshColourButton()
{
    const int state = currentState();
    const QPair<qint32, qint32> value = m_conf.statusClr.value(state, qMakePair(0, 0));
    const QColor colour(m_manager->paletteColour(value.second, value.first));
    QIcon icon;
    if (colour.isValid()) {
        QPixmap swatch(16, 16);
        swatch.fill(Qt::white);
        QPainter painter(&swatch);
        painter.fillRect(1, 1, 14, 14, colour);
        painter.end();
        icon = QIcon(swatch);
    }
    btnClr->setIcon(icon);
    btnClr->setText(QStringLiteral("--%1").arg(value.first));
    btnClr->setEnabled(state >= 0);
}

void OvMidiKeyEditWidget::store()
{
    m_manager->setInvokeConf(m_currentId, m_conf);
}

void OvMidiKeyEditWidget::onStudyToggled(bool on)
{
    m_manager->setLearning(on);
    m_manager->setLearnAccept(on);
    setRowsEnabled(on);
    setModeSelectorsEnabled(on);
    if (on && m_currentId != noCommand && m_conf.chno.chn != -1)
        placeClearButton(m_currentId);
    else
        hideClearButton();
}

bool OvMidiKeyEditWidget::warnIfTaken(const Channel_Midi &key)
{
    if (!m_manager->isChannelTaken(m_currentId, key))
        return false;
    warnTaken(tr("MIDI映射"), m_manager->commandNameOfChannel(key), OvMidiExtrnalControlManager::channelText(key),
              [this](bool on) { m_manager->setLearnAccept(on); });
    return true;
}

void OvMidiKeyEditWidget::onChannelStudy(Channel_Midi key)
{
    if (!btnStudy->isChecked() || m_currentId == noCommand || key.chn == -1 || isWarning())
        return;
    if (key.chn < 0 || key.chn > maxChannel || key.key > maxKey || key.type < 0 || key.type > 1)
        return;
    if (m_conf.chno.chn != -1 && sameMessage(m_conf.chno, key))
        return;
    if (warnIfTaken(key))
        return;
    m_conf.chno = key;
    showKeyText();
    placeClearButton(m_currentId);
    refreshControls();
    store();
}

void OvMidiKeyEditWidget::editKey(const Channel_Midi &key)
{
    if (m_currentId == noCommand) {
        showKeySelectors();
        return;
    }
    if (key.chn != -1 && warnIfTaken(key)) {
        showKeySelectors();
        return;
    }
    m_conf.chno = key;
    showKeyText();
    if (key.chn != -1)
        placeClearButton(m_currentId);
    store();
}

void OvMidiKeyEditWidget::on_comboBoxCh_currentIndexChanged(int index)
{
    if (index < 0 || index > maxChannel)
        return;
    Channel_Midi key = m_conf.chno;
    key.chn = index;
    editKey(key);
}

void OvMidiKeyEditWidget::on_comboBoxCtrlM_currentIndexChanged(int index)
{
    if (index < 0 || index > 1)
        return;
    applyLayoutRule();
    Channel_Midi key = m_conf.chno;
    key.type = index;
    editKey(key);
}

void OvMidiKeyEditWidget::on_comboBoxCtrl_currentIndexChanged(int index)
{
    if (index < 0 || index > maxKey)
        return;
    Channel_Midi key = m_conf.chno;
    key.key = quint8(index);
    editKey(key);
}

void OvMidiKeyEditWidget::on_lock_clicked(bool checked)
{
    m_conf.lock = checked;
    store();
}

void OvMidiKeyEditWidget::on_inverted_clicked(bool checked)
{
    m_conf.inverted = checked;
    store();
}

void OvMidiKeyEditWidget::on_comboBoxValueType_currentIndexChanged(int index)
{
    if (index < 0 || index > 1)
        return;
    m_conf.valType = index;
    store();
}

void OvMidiKeyEditWidget::onSliderMinValueChanged(int value)
{
    m_conf.lValue = value;
    left->setText(QString::number(value));
    store();
}

void OvMidiKeyEditWidget::onSliderMaxValueChanged(int value)
{
    m_conf.rValue = value;
    right->setText(QString::number(value));
    store();
}

void OvMidiKeyEditWidget::onModeChanged(int index)
{
    if (index < 0 || index > 2)
        return;
    m_conf.mode = index;
    store();
}

void OvMidiKeyEditWidget::on_comboBoxStatus_currentIndexChanged(int index)
{
    const QVariant state = comboBoxStatus->itemData(index);
    if (!state.isValid() || state.toInt() < 0 || state.toInt() > maxState)
        return;
    refreshColourButton();
}

void OvMidiKeyEditWidget::on_btnClr_clicked()
{
    const int state = currentState();
    if (state < 0 || state > maxState)
        return;
    auto *colours = new OvMidiOutColorsWidget(m_conf.statusClr, nullptr, m_manager);
    colours->setColorValue(m_conf.statusClr.value(state, qMakePair(0, 0)));
    OvFrameDialog dialog(tr("颜色选择"), colours, OvFrameDialog::Ok | OvFrameDialog::Cancel, QApplication::activeWindow());
    dialog.setMargin(20, 20, 20, 12);
    if (dialog.exec() != OvFrameDialog::Ok)
        return;
    const QPair<qint32, qint32> chosen = colours->colorValue();
    if (chosen.first < 0 || chosen.first > maxKey)
        return;
    m_conf.statusClr.insert(state, chosen);
    refreshColourButton();
    store();
}

void OvMidiKeyEditWidget::onClearBtnClicked()
{
    if (!clearButtonCell())
        return;
    hideClearButton();
    m_conf.chno.chn = -1;
    showKeyText();
    refreshControls();
    store();
}
