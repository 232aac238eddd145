#include "control/centralcontrol/OvCCtrlSplicerCfgPanel.h"

#include "control/centralcontrol/OvCCtrlCommandEditor.h"
#include "control/centralcontrol/OvCCtrlFormParts.h"
#include "control/centralcontrol/OvCCtrlPortList.h"
#include "control/centralcontrol/OvCCtrlSplicerCfgPanelForm.h"
#include "control/centralcontrol/OvCCtrlSplicerModule.h"
#include "windowfilters/OvRowBackground.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeView>

namespace CentralControl {

namespace splicerpanel_detail {
const QString deletePicture = QStringLiteral(":/monitoredit/Resources/monitoredit/btn_deleteping_dis_nor_hot_pre.png");
constexpr int maxMapIdLength = 10;

QString foldedLook(const char *box)
{
    return QStringLiteral("QGroupBox#%1{border-left-width:0px;\t\t\tborder-right-width:0px; border-bottom-width:0px;}")
        .arg(QLatin1String(box));
}


QTableWidgetItem *inertItem()
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}
} // namespace splicerpanel_detail
using namespace splicerpanel_detail;
using namespace FormParts;

OvCCtrlSplicerCfgPanel::OvCCtrlSplicerCfgPanel(QWidget *parent)
    : QWidget(parent), m_form(new OvCCtrlSplicerCfgPanelForm)
{
    OvCCtrlSplicerCfgPanelForm &f = *m_form;
    f.setupUi(this);
    m_editor = new OvCCtrlCommandEditor(f, {80, 120, 80, 80, 80}, this);
    m_editor->setTestable(false);
    m_splicerPorts = new OvCCtrlPortList(f.cmb_splicerCom);
    f.cmb_vendor->addItem(tr("Orvane"));
    f.cmb_type->addItem(tr("全部"));
    f.stackedWidget_splicer->setCurrentWidget(f.page_splicerNet);
    f.lineEdit_splicerAddress->setValidator(
        new QRegularExpressionValidator(QRegularExpression(ipv4Pattern), f.lineEdit_splicerAddress));
    f.lineEdit_splicerPort->setValidator(new QIntValidator(1, 65535, f.lineEdit_splicerPort));
    createRowLineFilter(30, QColor("#3c3d41"), QColor("#2A2A2B"), f.cmdListTree->viewport());
    setupMapTable(f.tableWidget_AudioInput);
    setupMapTable(f.tableWidget_AudioOutput);
    buildMenus();
    showHelp();
    setFolded(f.groupBox_2, false);
    setFolded(f.groupBox, false);
    connectSplicerFields();
}

OvCCtrlSplicerCfgPanel::~OvCCtrlSplicerCfgPanel()
{
    delete m_form;
}

st_SplicerModuleStru *OvCCtrlSplicerCfgPanel::record() const
{
    return m_module ? m_module->splicerData().data() : nullptr;
}

void OvCCtrlSplicerCfgPanel::connectSplicerFields()
{
    OvCCtrlSplicerCfgPanelForm &f = *m_form;
    const auto write = [this](const std::function<void(st_SplicerModuleStru &)> &change) {
        if (st_SplicerModuleStru *data = record())
            change(*data);
    };
    connect(f.cmb_vendor, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [write](int index) { write([index](st_SplicerModuleStru &d) { d.company = index; }); });
    connect(f.cmb_type, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [write](int index) { write([index](st_SplicerModuleStru &d) { d.deviceType = index; }); });
    connect(f.lineEdit_splicerAddress, &QLineEdit::editingFinished, this, [this, write] {
        const QString text = m_form->lineEdit_splicerAddress->text();
        write([text](st_SplicerModuleStru &d) { d.address = text; });
    });
    connect(f.lineEdit_splicerPort, &QLineEdit::editingFinished, this, [this, write] {
        const int port = m_form->lineEdit_splicerPort->text().toInt();
        write([port](st_SplicerModuleStru &d) { d.port = port; });
    });
    connect(f.cmb_splicerCom, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, write] {
        const QString port = m_splicerPorts->current();
        if (!port.isEmpty())
            write([port](st_SplicerModuleStru &d) { d.com = port; });
    });
    connect(f.cmb_splicerBaudRate, &QComboBox::currentTextChanged, this, [write](const QString &text) {
        write([text](st_SplicerModuleStru &d) { d.baudRate = text.toInt(); });
    });
    connect(f.btnGroup_SplicerSendMode, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this, write](QAbstractButton *button, bool on) {
                if (!on)
                    return;
                const bool serial = button == m_form->rbtn_splicerCom;
                m_form->stackedWidget_splicer->setCurrentWidget(serial ? m_form->page_splicerCom
                                                                       : m_form->page_splicerNet);
                const int type = serial ? st_CommonCmdLet::Com
                                 : button == m_form->rbtn_splicerUdp ? st_CommonCmdLet::Udp
                                                                     : st_CommonCmdLet::Tcp;
                write([type](st_SplicerModuleStru &d) { d.connectionType = type; });
            });
    connect(f.groupBox_2, &QGroupBox::clicked, this, [this, write](bool checked) {
        write([checked](st_SplicerModuleStru &d) { d.enableCmd = checked; });
        setFolded(m_form->groupBox_2, checked);
    });
    connect(f.groupBox, &QGroupBox::clicked, this, [this, write](bool checked) {
        write([checked](st_SplicerModuleStru &d) { d.enableAudioMap = checked; });
        setFolded(m_form->groupBox, checked);
    });
    connect(f.btnGroup_CmdGroupSwitch, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            [this](QAbstractButton *button) {
                if (button != m_form->rbtn_switchAudio)
                    return;
                showCommands();
                showHelp();
            });
    connect(f.btn_inputAdd, &QPushButton::clicked, this, [this] { addMapPair(m_form->tableWidget_AudioInput); });
    connect(f.btn_outputAdd, &QPushButton::clicked, this, [this] { addMapPair(m_form->tableWidget_AudioOutput); });
}

void OvCCtrlSplicerCfgPanel::buildMenus()
{
    QTreeView *list = m_form->cmdListTree;
    m_commandMenu = m_editor->buildMenu(this);
    list->viewport()->installEventFilter(this);
    for (QTableWidget *table : {m_form->tableWidget_AudioInput, m_form->tableWidget_AudioOutput}) {
        connect(viewAction(nullptr, table, tr("删除"), QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
                [this, table] { deleteMapRow(table, table->currentRow()); });
        table->installEventFilter(this);
    }
}

void OvCCtrlSplicerCfgPanel::setupMapTable(QTableWidget *table)
{
    createRowLineFilter(30, QColor("#3c3d41"), QColor("#2A2A2B"), table->viewport());
    table->setEditTriggers(QAbstractItemView::AllEditTriggers);
    connect(table, &QTableWidget::itemChanged, this, [this, table](QTableWidgetItem *item) { writeMapCell(table, item); });
}

bool OvCCtrlSplicerCfgPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ContextMenu && watched == m_form->cmdListTree->viewport()) {
        const auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        if (m_form->cmdListTree->indexAt(menuEvent->pos()).isValid())
            m_commandMenu->exec(QCursor::pos());
    }
    return QWidget::eventFilter(watched, event);
}

void OvCCtrlSplicerCfgPanel::setModule(const QSharedPointer<OvAbstractCentralCtrlModule> &module)
{
    m_module = qSharedPointerObjectCast<OvCCtrlSplicerModule>(module);
    if (!m_module)
        return;
    loadSplicer();
    const st_AudioMatrixInfoStru &maps = *record()->audioMatrixInfo;
    for (const IdPair &pair : maps.signalSourceAudioInputMap)
        addMapRow(m_form->tableWidget_AudioInput, pair);
    for (const IdPair &pair : maps.windowAudioOutputMap)
        addMapRow(m_form->tableWidget_AudioOutput, pair);
    showCommands();
}

void OvCCtrlSplicerCfgPanel::loadSplicer()
{
    OvCCtrlSplicerCfgPanelForm &f = *m_form;
    const st_SplicerModuleStru &data = *record();
    const QList<QObject *> fields{f.cmb_vendor, f.cmb_type, f.cmb_splicerCom, f.cmb_splicerBaudRate,
                                  f.lineEdit_splicerAddress, f.lineEdit_splicerPort, f.btnGroup_SplicerSendMode};
    for (QObject *field : fields)
        field->blockSignals(true);
    f.cmb_vendor->setCurrentIndex(data.company);
    f.cmb_type->setCurrentIndex(data.deviceType);
    // A stored port that is absent stays listed as missing; a baud rate
    // outside the list shows the first entry and is kept until one is picked.
    m_splicerPorts->select(data.com);
    const int baud = f.cmb_splicerBaudRate->findText(QString::number(data.baudRate));
    f.cmb_splicerBaudRate->setCurrentIndex(qMax(0, baud));
    f.lineEdit_splicerAddress->setText(data.address);
    f.lineEdit_splicerPort->setText(QString::number(data.port));
    const bool serial = data.connectionType != st_CommonCmdLet::Udp && data.connectionType != st_CommonCmdLet::Tcp;
    (serial ? f.rbtn_splicerCom : data.connectionType == st_CommonCmdLet::Udp ? f.rbtn_splicerUdp : f.rbtn_splicerTcp)
        ->setChecked(true);
    f.stackedWidget_splicer->setCurrentWidget(serial ? f.page_splicerCom : f.page_splicerNet);
    for (QObject *field : fields)
        field->blockSignals(false);
    setFolded(f.groupBox_2, data.enableCmd);
    setFolded(f.groupBox, data.enableAudioMap);
}

void OvCCtrlSplicerCfgPanel::setFolded(QGroupBox *box, bool expanded)
{
    const bool commands = box == m_form->groupBox_2;
    const QList<QWidget *> inner = commands ? QList<QWidget *>{m_form->frame_3, m_form->stackedWidget->parentWidget()}
                                            : QList<QWidget *>{m_form->frame, m_form->frame_2};
    {
        const QSignalBlocker blocker(box);
        box->setChecked(expanded);
    }
    for (QWidget *widget : inner)
        widget->setVisible(expanded);
    box->setStyleSheet(expanded ? QString() : foldedLook(commands ? "groupBox_2" : "groupBox"));
    box->setMinimumHeight(expanded ? (commands ? 448 : 305) : 0);
    box->setMaximumHeight(expanded ? 16777215 : 18);
    update();
}

CmdLetPtr OvCCtrlSplicerCfgPanel::currentButton() const
{
    if (!m_module)
        return CmdLetPtr();
    const CmdLetPtr root = m_module->rootCmdLet();
    if (root->children.isEmpty())
        return CmdLetPtr();
    const QList<CmdLetPtr> &buttons = root->children.first()->children;
    const int which = m_form->rbtn_switchAudio->isChecked() ? 0 : 1;
    return which < buttons.size() ? buttons.at(which) : CmdLetPtr();
}

void OvCCtrlSplicerCfgPanel::showCommands()
{
    const CmdLetPtr button = currentButton();
    if (!button || button->itemKind != st_CommonCmdLet::Container) {
        m_form->frame_detail->setEnabled(false);
        return;
    }
    m_editor->showCommands(button);
}

void OvCCtrlSplicerCfgPanel::showHelp()
{
    const QString text = m_form->rbtn_switchAudio->isChecked()
                             ? QStringLiteral("%1\"#param1\"%2ID，\"#param2\"%3ID")
                                   .arg(tr("请用"), tr("表示音频输入"), tr("表示音频输出"))
                             : QStringLiteral("%1\"#param1\"%2ID，\"#param2\"%3")
                                   .arg(tr("请用"), tr("表示音频输出"), tr("表示目标音量"));
    m_form->label_help->setText(text);
    m_form->label_help->show();
}

QString OvCCtrlSplicerCfgPanel::nextMapId(const QString &id)
{
    if (id.isEmpty())
        return QStringLiteral("1");
    int digitsFrom = id.size();
    while (digitsFrom > 0 && id.at(digitsFrom - 1).isDigit() && id.at(digitsFrom - 1).unicode() < 128)
        --digitsFrom;
    if (digitsFrom == id.size())
        return id;
    bool ok = false;
    const qulonglong value = id.mid(digitsFrom).toULongLong(&ok);
    if (!ok)
        return id;
    const QString next = id.left(digitsFrom) + QString::number(value + 1);
    return next.size() > maxMapIdLength ? id : next;
}

QList<OvCCtrlSplicerCfgPanel::IdPair> *OvCCtrlSplicerCfgPanel::pairsOf(QTableWidget *table) const
{
    st_SplicerModuleStru *data = record();
    if (!data)
        return nullptr;
    return table == m_form->tableWidget_AudioInput ? &data->audioMatrixInfo->signalSourceAudioInputMap
                                                   : &data->audioMatrixInfo->windowAudioOutputMap;
}

void OvCCtrlSplicerCfgPanel::addMapRow(QTableWidget *table, const IdPair &pair)
{
    const QSignalBlocker blocker(table);
    const int row = table->rowCount();
    table->insertRow(row);
    table->setItem(row, 0, inertItem());
    table->setItem(row, 1, new QTableWidgetItem(pair.first));
    table->setItem(row, 2, new QTableWidgetItem(pair.second));
    QTableWidgetItem *actionItem = inertItem();
    table->setItem(row, 3, actionItem);
    auto *holder = new QWidget(table);
    holder->setObjectName(QStringLiteral("btnWidget"));
    holder->setStyleSheet(QStringLiteral("QWidget#btnWidget{ border : none; background-color : transparent;}"));
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *remove = new OvUILIB::OvToolButton(holder);
    remove->setObjectName(QStringLiteral("btn_deleteMapRow"));
    remove->setFixedSize(14, 14);
    remove->setToolTip(tr("删除"));
    OvUILIB::setButtonImageFile(remove, deletePicture);
    layout->addWidget(remove, 0, Qt::AlignCenter);
    table->setCellWidget(row, 3, holder);
    m_deleteButtons.insert(holder, actionItem);
    connect(remove, &QPushButton::clicked, this, [this, table, holder] {
        if (QTableWidgetItem *item = m_deleteButtons.value(holder))
            deleteMapRow(table, item->row());
    });
}

void OvCCtrlSplicerCfgPanel::addMapPair(QTableWidget *table)
{
    QList<IdPair> *pairs = pairsOf(table);
    if (!pairs)
        return;
    const IdPair next = pairs->isEmpty() ? IdPair(QStringLiteral("1"), QStringLiteral("1"))
                                         : IdPair(nextMapId(pairs->last().first), nextMapId(pairs->last().second));
    pairs->append(next);
    addMapRow(table, next);
}

void OvCCtrlSplicerCfgPanel::deleteMapRow(QTableWidget *table, int row)
{
    QList<IdPair> *pairs = pairsOf(table);
    if (!pairs || row < 0 || row >= table->rowCount())
        return;
    m_deleteButtons.remove(table->cellWidget(row, 3));
    table->removeRow(row);
    if (row < pairs->size())
        pairs->removeAt(row);
}

void OvCCtrlSplicerCfgPanel::writeMapCell(QTableWidget *table, QTableWidgetItem *item)
{
    QList<IdPair> *pairs = pairsOf(table);
    if (!pairs || item->row() >= pairs->size())
        return;
    if (item->column() == 1)
        (*pairs)[item->row()].first = item->text();
    else if (item->column() == 2)
        (*pairs)[item->row()].second = item->text();
}

} // namespace CentralControl
