#include "control/centralcontrol/OvCCtrlCommandEditor.h"

#include "control/centralcontrol/OvCCtrlCommandForm.h"
#include "control/centralcontrol/OvCCtrlCommonModule.h"
#include "control/centralcontrol/OvCCtrlFormParts.h"
#include "control/centralcontrol/OvCCtrlPortList.h"
#include "control/centralcontrol/OvCentralControlManager.h"
#include "uniquename/OvUniqueName.h"
#include "widgets/OvToolButton.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>

namespace CentralControl {

namespace commandeditor_detail {
// Blocks the signals of every object given, for one load of the editor.
class SignalsBlocked
{
public:
    explicit SignalsBlocked(const QList<QObject *> &objects) : m_objects(objects)
    {
        for (QObject *object : m_objects)
            m_was.append(object->blockSignals(true));
    }
    ~SignalsBlocked()
    {
        for (int i = 0; i < m_objects.size(); ++i)
            m_objects.at(i)->blockSignals(m_was.at(i));
    }

private:
    QList<QObject *> m_objects;
    QList<bool> m_was;
};
} // namespace commandeditor_detail
using namespace commandeditor_detail;
using namespace FormParts;

OvCCtrlCommandEditor::OvCCtrlCommandEditor(OvCCtrlCommandForm &form, const QList<int> &widths, QObject *parent)
    : QObject(parent), m_form(form), m_model(new QStandardItemModel(0, ColumnCount, this)), m_widths(widths)
{
    m_ports = new OvCCtrlPortList(form.cmb_com);
    form.lineEdit_ip->setValidator(new QRegularExpressionValidator(QRegularExpression(ipv4Pattern), form.lineEdit_ip));
    form.lineEdit_port->setValidator(new QIntValidator(1, 65535, form.lineEdit_port));
    form.lineEdit_delay->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), form.lineEdit_delay));
    form.cmdListTree->setModel(m_model);
    form.stkWidget_connectMode->setCurrentWidget(form.page_netcfg);
    form.frame_comDataSet->hide();
    form.btn_AddDelay->hide();
    connectEditors();
}

void OvCCtrlCommandEditor::connectEditors()
{
    OvCCtrlCommandForm &f = m_form;
    connect(f.btn_AddCommand, &QPushButton::clicked, this, &OvCCtrlCommandEditor::addCommand);
    connect(f.btn_cmdTest, &QPushButton::clicked, this, &OvCCtrlCommandEditor::testCommand);
    connect(f.lineEdit_cmdName, &QLineEdit::editingFinished, this, &OvCCtrlCommandEditor::rename);
    connect(f.lineEdit_ip, &QLineEdit::editingFinished, this, [this] { setCell(TargetColumn, m_form.lineEdit_ip->text()); });
    connect(f.lineEdit_port, &QLineEdit::editingFinished, this, [this] { setCell(PortColumn, m_form.lineEdit_port->text()); });
    connect(f.cmb_com, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_ports->current().isEmpty())
            setCell(TargetColumn, m_ports->current());
    });
    connect(f.cmb_combaud, &QComboBox::currentTextChanged, this, [this](const QString &text) { setCell(PortColumn, text); });
    connect(f.cmb_dataBit, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (CmdLetPtr command = currentCommand())
            command->comDataBits = text.toInt();
    });
    connect(f.cmb_stopBit, &QComboBox::currentTextChanged, this, [this](const QString &text) {
        if (CmdLetPtr command = currentCommand())
            command->comStopBit = stopBitsOf(text);
    });
    connect(f.cmb_parity, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        if (CmdLetPtr command = currentCommand())
            command->comParity = index;
    });
    connect(f.lineEdit_delay, &QLineEdit::editingFinished, this,
            [this] { setCell(DelayColumn, OvCCtrlCommandForm::delayText(m_form.lineEdit_delay->text().toInt())); });
    connect(f.textEdit_cmd, &QPlainTextEdit::textChanged, this, [this] {
        if (CmdLetPtr command = currentCommand())
            command->commandText = m_form.textEdit_cmd->toPlainText();
    });
    connect(f.btnGroup_SendMode, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            &OvCCtrlCommandEditor::connectionChosen);
    connect(f.btnGroup_StreamMode, qOverload<QAbstractButton *, bool>(&QButtonGroup::buttonToggled), this,
            &OvCCtrlCommandEditor::sendTypeChosen);
    connect(m_model, &QStandardItemModel::itemChanged, this, &OvCCtrlCommandEditor::writeBack);
    connect(f.cmdListTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &OvCCtrlCommandEditor::loadCurrent);
}

QList<QObject *> OvCCtrlCommandEditor::editorWidgets() const
{
    const OvCCtrlCommandForm &f = m_form;
    return {f.lineEdit_cmdName, f.textEdit_cmd, f.lineEdit_ip, f.lineEdit_port, f.cmb_com, f.cmb_combaud,
            f.cmb_dataBit, f.cmb_stopBit, f.cmb_parity, f.lineEdit_delay, f.btnGroup_SendMode,
            f.btnGroup_StreamMode, f.rbtn_udp, f.rbtn_tcp, f.rbtn_com, f.rbtn_hex, f.rbtn_string};
}

QString OvCCtrlCommandEditor::sendTypeText(int sendType)
{
    if (sendType == st_CommonCmdLet::Hex)
        return tr("16进制");
    if (sendType == st_CommonCmdLet::Text)
        return tr("字符串");
    return QString();
}

void OvCCtrlCommandEditor::showCommands(const CmdLetPtr &button)
{
    m_button = button;
    m_model->removeRows(0, m_model->rowCount());
    {
        const SignalsBlocked blocked({m_form.frame_detail, m_form.lineEdit_cmdName, m_form.lineEdit_ip,
                                      m_form.lineEdit_port, m_form.textEdit_cmd});
        m_form.frame_detail->setEnabled(bool(button));
        m_form.lineEdit_cmdName->clear();
        m_form.lineEdit_ip->clear();
        m_form.lineEdit_port->clear();
        m_form.textEdit_cmd->clear();
        m_form.label_testResult->clear();
    }
    if (!button)
        return;
    for (const CmdLetPtr &node : button->children)
        addCommandRow(node);
    if (m_model->rowCount() > 0)
        m_form.cmdListTree->setCurrentIndex(m_model->index(0, 0));
}

QModelIndex OvCCtrlCommandEditor::addCommandRow(const CmdLetPtr &node, int row)
{
    const bool delay = node->commandSendType == st_CommonCmdLet::DelayEntry;
    const bool serial = node->connectionType == st_CommonCmdLet::Com;
    QList<QStandardItem *> items;
    items << new QStandardItem(node->name);
    items.first()->setTextAlignment(Qt::AlignCenter);
    if (delay)
        items << new QStandardItem(QString::number(node->delayTime)) << new QStandardItem();
    else
        items << new QStandardItem(serial ? node->com : node->address)
              << new QStandardItem(QString::number(serial ? node->baudRate : node->port));
    items << new QStandardItem(OvCCtrlCommandForm::delayText(node->delayTime))
          << new QStandardItem(sendTypeText(node->commandSendType));
    if (row < 0 || row >= m_model->rowCount()) {
        m_model->appendRow(items);
        row = m_model->rowCount() - 1;
    } else {
        m_model->insertRow(row, items);
    }
    for (int column = 0; column < m_widths.size(); ++column)
        m_form.cmdListTree->header()->resizeSection(column, m_widths.at(column));
    return m_model->index(row, 0);
}

int OvCCtrlCommandEditor::currentRow() const
{
    const QModelIndex index = m_form.cmdListTree->currentIndex();
    return index.isValid() ? index.row() : -1;
}

CmdLetPtr OvCCtrlCommandEditor::currentCommand() const
{
    const int row = currentRow();
    if (!m_button || row < 0 || row >= m_button->children.size())
        return CmdLetPtr();
    return m_button->children.at(row);
}

void OvCCtrlCommandEditor::loadCurrent()
{
    const CmdLetPtr command = currentCommand();
    m_form.label_testResult->clear();
    if (!command)
        return;
    const SignalsBlocked blocked(editorWidgets());
    loadCommand(*command);
}

void OvCCtrlCommandEditor::loadCommand(const st_CommonCmdLet &command)
{
    OvCCtrlCommandForm &f = m_form;
    f.lineEdit_cmdName->setText(command.name);
    f.lineEdit_delay->setText(QString::number(command.delayTime));
    if (command.commandSendType == st_CommonCmdLet::DelayEntry) {
        f.stackedWidget->setCurrentWidget(f.page_delaySet);
        return;
    }
    f.stackedWidget->setCurrentWidget(f.page_normalSet);
    f.textEdit_cmd->setPlainText(command.commandText);
    f.lineEdit_ip->setText(command.address);
    f.lineEdit_port->setText(QString::number(command.port));
    m_ports->select(command.com);
    if (f.cmb_combaud->findText(QString::number(command.baudRate)) >= 0)
        f.cmb_combaud->setCurrentText(QString::number(command.baudRate));
    if (f.cmb_dataBit->findText(QString::number(command.comDataBits)) >= 0)
        f.cmb_dataBit->setCurrentText(QString::number(command.comDataBits));
    const QString stop = command.comStopBit == 3 ? QStringLiteral("1.5") : QString::number(command.comStopBit);
    if (f.cmb_stopBit->findText(stop) >= 0)
        f.cmb_stopBit->setCurrentText(stop);
    if (command.comParity >= 0 && command.comParity < f.cmb_parity->count())
        f.cmb_parity->setCurrentIndex(command.comParity);
    if (command.connectionType == st_CommonCmdLet::Udp)
        f.rbtn_udp->setChecked(true);
    else if (command.connectionType == st_CommonCmdLet::Tcp)
        f.rbtn_tcp->setChecked(true);
    else
        f.rbtn_com->setChecked(true);
    showConnection(command.connectionType);
    (command.commandSendType == st_CommonCmdLet::Hex ? f.rbtn_hex : f.rbtn_string)->setChecked(true);
}

void OvCCtrlCommandEditor::showConnection(int connectionType)
{
    const bool serial = connectionType != st_CommonCmdLet::Udp && connectionType != st_CommonCmdLet::Tcp;
    m_form.stkWidget_connectMode->setCurrentWidget(serial ? m_form.page_comcfg : m_form.page_netcfg);
    m_form.btn_cmdTest->setVisible(m_testable && connectionType != st_CommonCmdLet::Tcp);
    m_form.label_testResult->setVisible(m_testable);
    m_form.frame_comDataSet->setVisible(serial);
}

void OvCCtrlCommandEditor::setCell(int column, const QString &text)
{
    const int row = currentRow();
    if (row < 0)
        return;
    if (QStandardItem *item = m_model->item(row, column))
        item->setText(text);
}

void OvCCtrlCommandEditor::writeBack(QStandardItem *item)
{
    if (!m_button || item->row() >= m_button->children.size())
        return;
    st_CommonCmdLet &command = *m_button->children.at(item->row());
    const QString text = item->text();
    const bool network = command.connectionType == st_CommonCmdLet::Udp || command.connectionType == st_CommonCmdLet::Tcp;
    switch (item->column()) {
    case NameColumn:
        command.name = text;
        break;
    case TargetColumn:
        if (command.commandSendType == st_CommonCmdLet::DelayEntry)
            command.delayTime = text.toInt();
        else if (network)
            command.address = text;
        else
            command.com = text;
        break;
    case PortColumn:
        if (network)
            command.port = text.toInt();
        else
            command.baudRate = text.toInt();
        break;
    case DelayColumn:
        command.delayTime = text.toInt();
        break;
    case TypeColumn:
        command.commandSendType = text.contains(QLatin1String("16")) ? st_CommonCmdLet::Hex : st_CommonCmdLet::Text;
        break;
    default:
        break;
    }
}

void OvCCtrlCommandEditor::rename()
{
    const CmdLetPtr command = currentCommand();
    if (!command)
        return;
    const QString text = m_form.lineEdit_cmdName->text();
    if (text.isEmpty()) {
        const QSignalBlocker blocker(m_form.lineEdit_cmdName);
        m_form.lineEdit_cmdName->setText(command->name);
        return;
    }
    command->name = text;
    setCell(NameColumn, text);
}

void OvCCtrlCommandEditor::connectionChosen(QAbstractButton *button, bool on)
{
    const CmdLetPtr command = currentCommand();
    if (!on || !command)
        return;
    if (button == m_form.rbtn_com) {
        command->connectionType = st_CommonCmdLet::Com;
        showConnection(st_CommonCmdLet::Com);
        if (!m_ports->current().isEmpty())
            setCell(TargetColumn, m_ports->current());
        setCell(PortColumn, m_form.cmb_combaud->currentText());
        return;
    }
    command->connectionType = button == m_form.rbtn_udp ? st_CommonCmdLet::Udp : st_CommonCmdLet::Tcp;
    showConnection(command->connectionType);
    // Only what the validators accept is taken: a half-typed port or
    // address stays out of the command.
    if (m_form.lineEdit_port->hasAcceptableInput())
        setCell(PortColumn, m_form.lineEdit_port->text());
    if (m_form.lineEdit_ip->hasAcceptableInput())
        setCell(TargetColumn, m_form.lineEdit_ip->text());
}

void OvCCtrlCommandEditor::sendTypeChosen(QAbstractButton *button, bool on)
{
    const CmdLetPtr command = currentCommand();
    if (button != m_form.rbtn_hex || !command)
        return;
    command->commandSendType = on ? st_CommonCmdLet::Hex : st_CommonCmdLet::Text;
    setCell(TypeColumn, sendTypeText(command->commandSendType));
}

void OvCCtrlCommandEditor::setTestable(bool testable)
{
    m_testable = testable;
    showConnection(m_form.rbtn_tcp->isChecked() ? st_CommonCmdLet::Tcp
                   : m_form.rbtn_com->isChecked() ? st_CommonCmdLet::Com
                                                  : st_CommonCmdLet::Udp);
}

int OvCCtrlCommandEditor::stopBitsOf(const QString &text)
{
    return text == QLatin1String("1.5") ? 3 : text.toInt();
}

void OvCCtrlCommandEditor::copyConnection(const st_CommonCmdLet &from, st_CommonCmdLet &to)
{
    to.address = from.address;
    to.port = from.port;
    to.com = from.com;
    to.baudRate = from.baudRate;
    to.commandSendType = from.commandSendType;
    to.connectionType = from.connectionType;
    to.comDataBits = from.comDataBits;
    to.comStopBit = from.comStopBit;
    to.comParity = from.comParity;
}

void OvCCtrlCommandEditor::addCommand()
{
    if (!m_button)
        return;
    const CmdLetPtr button = m_button;
    const OvUniqueName names(tr("命令"), [button](const QString &name) {
        return std::any_of(button->children.cbegin(), button->children.cend(),
                           [&name](const CmdLetPtr &child) { return child->name == name; });
    });
    const CmdLetPtr command = OvCCtrlCommonModule::newCmdLet(names.uniqueName(), st_CommonCmdLet::Command, button);
    for (int at = button->children.size() - 2; at >= 0; --at) {
        const st_CommonCmdLet &earlier = *button->children.at(at);
        if (earlier.commandSendType != st_CommonCmdLet::DelayEntry) {
            copyConnection(earlier, *command);
            break;
        }
    }
    m_form.cmdListTree->setCurrentIndex(addCommandRow(command));
}

void OvCCtrlCommandEditor::moveCurrent(int step)
{
    const int row = currentRow();
    const int other = row + step;
    if (!m_button || row < 0 || other < 0 || other >= m_model->rowCount() || other >= m_button->children.size())
        return;
    m_button->children.swapItemsAt(row, other);
    const QList<QStandardItem *> items = m_model->takeRow(row);
    m_model->insertRow(other, items);
    m_form.cmdListTree->setCurrentIndex(m_model->index(other, 0));
}

void OvCCtrlCommandEditor::deleteCurrent()
{
    const int row = currentRow();
    if (!m_button || row < 0 || row >= m_button->children.size())
        return;
    m_button->children.removeAt(row);
    m_model->removeRow(row);
    loadCurrent();
}

QMenu *OvCCtrlCommandEditor::buildMenu(QWidget *owner)
{
    QTreeView *list = m_form.cmdListTree;
    auto *menu = new QMenu(owner);
    connect(viewAction(menu, list, tr("上移"), QKeySequence(Qt::CTRL | Qt::Key_Up)), &QAction::triggered, this,
            [this] { moveCurrent(-1); });
    connect(viewAction(menu, list, tr("下移"), QKeySequence(Qt::CTRL | Qt::Key_Down)), &QAction::triggered, this,
            [this] { moveCurrent(1); });
    connect(viewAction(menu, list, tr("删除"), QKeySequence(Qt::Key_Delete)), &QAction::triggered, this,
            &OvCCtrlCommandEditor::deleteCurrent);
    return menu;
}

st_CommonCmdSendStru OvCCtrlCommandEditor::requestFromEditor() const
{
    const OvCCtrlCommandForm &f = m_form;
    st_CommonCmdSendStru request;
    request.connectionType = f.rbtn_udp->isChecked() ? st_CommonCmdLet::Udp
                             : f.rbtn_tcp->isChecked() ? st_CommonCmdLet::Tcp
                                                       : st_CommonCmdLet::Com;
    request.commandSendType = f.rbtn_hex->isChecked() ? st_CommonCmdLet::Hex : st_CommonCmdLet::Text;
    request.commandText = f.textEdit_cmd->toPlainText();
    request.address = f.lineEdit_ip->text();
    request.port = f.lineEdit_port->text().toInt();
    request.com = m_ports->current();
    request.baudRate = f.cmb_combaud->currentText().toInt();
    request.comDataBits = f.cmb_dataBit->currentText().toInt();
    request.comStopBit = stopBitsOf(f.cmb_stopBit->currentText());
    request.comParity = f.cmb_parity->currentIndex();
    return request;
}

bool OvCCtrlCommandEditor::testCommand()
{
    const st_CommonCmdSendStru request = requestFromEditor();
    QString refusal;
    if (request.connectionType != st_CommonCmdLet::Com
        && (!m_form.lineEdit_ip->hasAcceptableInput() || !m_form.lineEdit_port->hasAcceptableInput()))
        refusal = tr("测试失败: 请填写有效的IP地址和端口(1-65535)");
    else if (request.connectionType == st_CommonCmdLet::Com && request.com.isEmpty())
        refusal = tr("测试失败: 没有可用的COM口");
    const bool sent = refusal.isEmpty() && OvCentralControlManager::instance()->sendCommand(request);
    if (refusal.isEmpty())
        refusal = sent ? tr("测试发送成功") : tr("测试失败: 命令未能发出");
    m_form.label_testResult->setText(refusal);
    m_form.label_testResult->setStyleSheet(sent ? QStringLiteral("color: #5fbf5f;") : QStringLiteral("color: #e05050;"));
    return sent;
}

} // namespace CentralControl
