#include "control/external/OvDmxKeyEditWidget.h"

#include "control/external/OvDmxManager.h"
#include "control/external/OvDmxSpinBox.h"

#include "shell/OvMainWindowAccess.h"

#include "dialogs/OvFrameDialog.h"
#include "widgets/OvToolButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QTableWidget>
#include <QVBoxLayout>

OvDmxKeyEditWidget::OvDmxKeyEditWidget(QWidget *parent, OvDmxManager *manager)
    : OvMappingEditorBase(parent, 28), m_manager(manager ? manager : OvDmxManager::instance())
{
    setObjectName(QStringLiteral("OvDmxKeyEditWidget"));
    m_snapshot = m_manager->invokeConfs();
    resize(675, 472);
    editColumn()->setSpacing(6);
    setStudyImages(tr("学习"));
    buildChannelRow();
    sbCh->setEnabled(false);
    lbTip_2->hide();
    connect(m_manager, &OvDmxManager::channelStudy, this, &OvDmxKeyEditWidget::onChannelStudy);
    connect(btnStudy, &QAbstractButton::toggled, this, &OvDmxKeyEditWidget::onStudyToggled);
    connect(clearBtn, &QAbstractButton::clicked, this, &OvDmxKeyEditWidget::onClearBtnClicked);
    QMetaObject::connectSlotsByName(this);
}

OvDmxKeyEditWidget::~OvDmxKeyEditWidget()
{
    if (m_manager->invokeConfs() != m_snapshot)
        m_manager->writeConfig();
    m_manager->setLearning(false);
    m_manager->setLearnAccept(false);
}

void OvDmxKeyEditWidget::showDialog()
{
    runInFrame(tr("DMX映射"), new OvDmxKeyEditWidget(OvMainWindowAccess::current()));
}

void OvDmxKeyEditWidget::buildChannelRow()
{
    auto *row = new QHBoxLayout;
    row->setSpacing(9);
    row->addWidget(rowLabel(tr("通道："), this));
    sbCh = new OvDmxSpinBox(this);
    sbCh->setObjectName(QStringLiteral("sbCh"));
    sbCh->setFixedWidth(120);
    sbCh->setStyleSheet(QStringLiteral("QSpinBox:disabled{color:#666666;}"));
    row->addWidget(sbCh);
    lbTip_2 = new QLabel(tr("回车确认通道选择"), this);
    lbTip_2->setObjectName(QStringLiteral("lbTip_2"));
    row->addWidget(lbTip_2);
    row->addStretch(1);
    lbTip = new QLabel(tr("注：面向当前选中预案组"), this);
    lbTip->setObjectName(QStringLiteral("lbTip"));
    lbTip->hide();
    row->addWidget(lbTip);
    for (QLabel *tip : {lbTip, lbTip_2})
        tip->setStyleSheet(QStringLiteral("color:#999999;"));
    editColumn()->addLayout(row);
}

OvMappingEditorBase::RowBinding OvDmxKeyEditWidget::rowBinding(int id) const
{
    const DmxInvokeConf conf = m_manager->invokeConf(id);
    return {OvDmxManager::channelText(conf.chno), conf.modeSelect, conf.mode, conf.chno};
}

void OvDmxKeyEditWidget::resetSelection()
{
    showChannel(-1);
}

void OvDmxKeyEditWidget::showChannel(int chno)
{
    const QSignalBlocker blocker(sbCh);
    sbCh->setValue(chno + 1);
}

QTableWidgetItem *OvDmxKeyEditWidget::currentKeyCell() const
{
    const int row = tableWidget->currentRow();
    return row < 0 ? nullptr : keyCell(row);
}

int OvDmxKeyEditWidget::storedChannel(const QTableWidgetItem *cell) const
{
    const QVariant chno = cell->data(keyRole);
    return chno.isValid() ? chno.toInt() : -1;
}

void OvDmxKeyEditWidget::on_tableWidget_currentItemChanged(QTableWidgetItem *current, QTableWidgetItem *)
{
    QTableWidgetItem *cell = current ? keyCell(current->row()) : nullptr;
    if (!cell || cell->text().trimmed().isEmpty()) {
        hideClearButton();
        showChannel(-1);
        return;
    }
    if (btnStudy->isChecked())
        placeClearButton(cell->data(commandRole).toInt());
    else
        hideClearButton();
    showChannel(storedChannel(cell));
}

void OvDmxKeyEditWidget::onStudyToggled(bool on)
{
    m_manager->setLearning(on);
    m_manager->setLearnAccept(on);
    sbCh->setEnabled(on);
    lbTip_2->setVisible(on);
    setModeSelectorsEnabled(on);
    QTableWidgetItem *cell = currentKeyCell();
    if (on && cell && !cell->text().trimmed().isEmpty())
        placeClearButton(cell->data(commandRole).toInt());
    else
        hideClearButton();
}

bool OvDmxKeyEditWidget::refusedAsTaken(QTableWidgetItem *cell, int chno)
{
    if (!m_manager->isChannelTaken(cell->data(commandRole).toInt(), chno))
        return false;
    warnTaken(tr("DMX映射"), m_manager->commandNameOfChannel(chno), OvDmxManager::channelText(chno),
              [this](bool on) { m_manager->setLearnAccept(on); });
    showChannel(storedChannel(cell));
    return true;
}

void OvDmxKeyEditWidget::onChannelStudy(int chno)
{
    QTableWidgetItem *cell = currentKeyCell();
    if (!btnStudy->isChecked() || !cell || isWarning() || chno < 0 || chno >= OvDmxManager::channelCount)
        return;
    if (chno == storedChannel(cell))
        return;
    if (!refusedAsTaken(cell, chno))
        bind(cell, chno);
}

void OvDmxKeyEditWidget::on_sbCh_valueChanged(int value)
{
    QTableWidgetItem *cell = currentKeyCell();
    if (!btnStudy->isChecked() || !cell || value < 0 || value > OvDmxManager::channelCount)
        return;
    const int chno = value - 1;
    if (chno == storedChannel(cell))
        return;
    if (value == 0) {
        unbind(cell);
        return;
    }
    if (!refusedAsTaken(cell, chno))
        bind(cell, chno);
}

void OvDmxKeyEditWidget::bind(QTableWidgetItem *cell, int chno)
{
    const int id = cell->data(commandRole).toInt();
    cell->setData(keyRole, chno);
    cell->setText(OvDmxManager::channelText(chno));
    placeClearButton(id);
    showChannel(chno);
    DmxInvokeConf conf = m_manager->invokeConf(id);
    conf.chno = chno;
    m_manager->setInvokeConf(id, conf);
}

void OvDmxKeyEditWidget::unbind(QTableWidgetItem *cell)
{
    cell->setData(keyRole, -1);
    cell->setText(QString());
    hideClearButton();
    showChannel(-1);
    m_manager->clearInvokeConf(cell->data(commandRole).toInt());
}

void OvDmxKeyEditWidget::onModeChanged(int index)
{
    QTableWidgetItem *cell = currentKeyCell();
    if (index < 0 || index > 2 || !cell)
        return;
    const int id = cell->data(commandRole).toInt();
    DmxInvokeConf conf = m_manager->invokeConf(id);
    conf.mode = index;
    m_manager->setInvokeConf(id, conf);
}

void OvDmxKeyEditWidget::onClearBtnClicked()
{
    if (QTableWidgetItem *cell = clearButtonCell())
        unbind(cell);
}
