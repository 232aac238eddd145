// The W6 port editor's ports: which port is current, the pages filled from
// it, and the controls' writes into its edited copy.
#include "displays/OvMonitorEditWidgetW6.h"

#include "kit/OvCardWidget.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "ui/OvDigitLineEdit.h"
#include "w6/W6CardsManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

// The value of a box's accepted text; 0 when it is no number. A digit box
// has put its last accepted value back by the time its edit reaches us.
int boxValue(const QLineEdit *box)
{
    return box->text().toInt();
}

// Fills a page: the controls' own handlers run for their effect on other
// controls, the writes into the copy are held back.
class FillingScope
{
public:
    explicit FillingScope(bool &flag) : m_flag(flag), m_was(flag) { m_flag = true; }
    ~FillingScope() { m_flag = m_was; }

private:
    bool &m_flag;
    bool m_was;
};

} // namespace

// ------------------------------------------------------------ cards and ports

OvUILIB::OvCardWidget *OvMonitorEditWidgetW6::cardWidget(int kind, int card) const
{
    if (card < 0 || card >= cardCount)
        return nullptr;
    return m_cardWidgets.value(kind == InputPort ? card : cardCount + card);
}

OvMonitorEditWidgetW6::CardPtr OvMonitorEditWidgetW6::inputCardById(int id)
{
    for (const CardPtr &card : W6CardsManager::instance()->inputCards())
        if (card && card->iCardID == id)
            return card;
    return nullptr;
}

OvMonitorEditWidgetW6::CardPtr OvMonitorEditWidgetW6::outputCardById(int id)
{
    for (const CardPtr &card : W6CardsManager::instance()->outputCards())
        if (card && card->iCardID == id)
            return card;
    return nullptr;
}

OvMonitorEditWidgetW6::PortPtr OvMonitorEditWidgetW6::portAt(const CardPtr &card, int position)
{
    return card && position >= 0 && position < card->ports.size() ? card->ports.at(position) : nullptr;
}

void OvMonitorEditWidgetW6::onInputCardClicked(int card, int port)
{
    selectPortButton(cardWidget(InputPort, card), port);
    showInputPort(card, port);
}

void OvMonitorEditWidgetW6::onOutputCardClicked(int card, int port)
{
    selectPortButton(cardWidget(OutputPort, card), port);
    showOutputPort(card, port);
}

void OvMonitorEditWidgetW6::selectPortButton(OvUILIB::OvCardWidget *widget, int port)
{
    if (!widget || widget->isPortSelected(port))
        return;
    for (OvUILIB::OvCardWidget *card : m_cardWidgets)
        card->clearSelection();
    widget->setPortSelected(port, true);
}

// ------------------------------------------------------------ edited copies

OvMonitorEditWidgetW6::PortPtr OvMonitorEditWidgetW6::findEditedPort(int kind, const PortKey &key) const
{
    for (const PortPtr &copy : kind == InputPort ? m_inputEdits : m_outputEdits)
        if (copy->iCard == key.first && copy->iPort == key.second)
            return copy;
    return nullptr;
}

OvMonitorEditWidgetW6::PortPtr OvMonitorEditWidgetW6::editedPort(int kind)
{
    if (!m_currentPort || m_currentKind != kind)
        return nullptr;
    const PortKey key{m_currentPort->iCard, m_currentPort->iPort};
    if (PortPtr copy = findEditedPort(kind, key))
        return copy;
    PortPtr copy = m_currentPort->clone();
    (kind == InputPort ? m_inputEdits : m_outputEdits).append(copy);
    return copy;
}

bool OvMonitorEditWidgetW6::isCurrentKind(int kind) const
{
    if (!m_currentPort || m_currentKind != kind)
        return false;
    return kind == InputPort ? dynamic_cast<const st_W6InputPortInfo *>(m_currentPort.get()) != nullptr
                             : dynamic_cast<const st_W6OutputPortInfo *>(m_currentPort.get()) != nullptr;
}

std::shared_ptr<st_W6InputPortInfo> OvMonitorEditWidgetW6::inputCopy()
{
    if (m_filling || !isCurrentKind(InputPort))
        return nullptr;
    return std::static_pointer_cast<st_W6InputPortInfo>(editedPort(InputPort));
}

std::shared_ptr<st_W6OutputPortInfo> OvMonitorEditWidgetW6::outputCopy()
{
    if (m_filling || !isCurrentKind(OutputPort))
        return nullptr;
    return std::static_pointer_cast<st_W6OutputPortInfo>(editedPort(OutputPort));
}

// ------------------------------------------------------------ pages

void OvMonitorEditWidgetW6::showInputPort(int card, int port)
{
    ui.stackedWidget->setCurrentIndex(1);
    const PortPtr record = portAt(inputCardById(card), port);
    if (!record)
        return;
    const PortPtr copy = findEditedPort(InputPort, {record->iCard, record->iPort});
    m_currentPort = copy ? copy : record;
    m_currentKind = InputPort;
    const auto *input = dynamic_cast<const st_W6InputPortInfo *>(m_currentPort.get());
    FillingScope filling(m_filling);
    ui.label_portName->setText(m_currentPort->sName);
    ui.label_resoulution->setText(tr("分辨率 %1*%2").arg(m_currentPort->iWidth).arg(m_currentPort->iHeight));
    ui.lineEdit_ScreenName->setText(m_currentPort->sDisplayName);
    if (!input)
        return;
    (input->m_connect_mode == 0 ? ui.radioButton : ui.radioButton_J4)->setChecked(true);
    ui.comboBox_DisplayPort->setCurrentIndex(input->m_screen + 1);
    ui.comboBox_mode->setCurrentIndex(input->m_input_mode);
    const bool hotBackup = input->m_nHotBackupEn != 0;
    {
        // The box's handler fills the list below, for this port.
        const QSignalBlocker quiet(ui.checkBox_hotBackup);
        ui.checkBox_hotBackup->setChecked(hotBackup);
    }
    ui.comboBox_hotInPut->setEnabled(hotBackup);
    if (hotBackup)
        fillHotBackupInputs(input->sName, input->m_nHotBackupCardID, input->m_nHotBackupPortID);
    else
        showSingleHotBackupItem();
    int maxWidth = 0, maxHeight = 0;
    if (st_W6InputPortInfo::edidLimits(input->portType, &maxWidth, &maxHeight)) {
        ui.lineEdit_edidWidth->setRange(0, maxWidth);
        ui.lineEdit_edidHeight->setRange(0, maxHeight);
    }
    ui.checkBox_edid->setChecked(input->m_enableEdid);
    if (input->m_enableEdid) {
        ui.lineEdit_edidWidth->setText(QString::number(input->m_customizeWidth));
        ui.lineEdit_edidHeight->setText(QString::number(input->m_customizeHeight));
    }
    ui.lineEdit_edidWidth->setEnabled(input->m_enableEdid);
    ui.lineEdit_edidHeight->setEnabled(input->m_enableEdid);
}

void OvMonitorEditWidgetW6::showOutputPort(int card, int port)
{
    ui.stackedWidget->setCurrentIndex(0);
    const PortPtr record = portAt(outputCardById(card), port);
    if (!record)
        return;
    const PortKey key{record->iCard, record->iPort};
    const PortPtr copy = findEditedPort(OutputPort, key);
    m_currentPort = copy ? copy : record;
    m_currentKind = OutputPort;
    if (OvRenderRectBase *rect = m_portRects.value(key)) {
        canvas()->clearSelection();
        canvas()->setRectSelected(rect, true, true);
        canvas()->setCurrentRect(rect);
    }
    const auto *output = dynamic_cast<const st_W6OutputPortInfo *>(m_currentPort.get());
    FillingScope filling(m_filling);
    ui.label_portName_2->setText(m_currentPort->sName);
    if (m_portRects.contains(key))
        ui.lineEdit_ScreenName_2->setText(m_currentPort->sDisplayName);
    if (!output)
        return;
    ui.checkBoxSetValidRect->setChecked(output->bSetValidRect);
    ui.lineEditValidWidth->setText(QString::number(output->m_iValidWidth));
    ui.lineEditValidHeight->setText(QString::number(output->m_iValidHeight));
    ui.checkBox_enableOutput->setChecked(output->m_bEnableOutput);
    ui.lineEditDisplayX->setText(QString::number(output->m_iDisplayLeft));
    ui.lineEditDisplayY->setText(QString::number(output->m_iDisplayTop));
    ui.lineEditDisplayW->setText(QString::number(output->m_iDisplayRight - output->m_iDisplayLeft));
    ui.lineEditDisplayH->setText(QString::number(output->m_iDisplayBottom - output->m_iDisplayTop));
}

void OvMonitorEditWidgetW6::fillHotBackupInputs(const QString &name, int backupCard, int backupPort)
{
    QComboBox *list = ui.comboBox_hotInPut;
    list->clear();
    int selected = 0;
    for (const CardPtr &card : W6CardsManager::instance()->inputCards()) {
        if (!card)
            continue;
        for (const PortPtr &port : card->ports) {
            if (!port || port->sName == name)
                continue;
            if (port->iCard == backupCard && port->iPort == backupPort)
                selected = list->count();
            list->addItem(port->sName);
        }
    }
    list->setCurrentIndex(list->count() > 0 ? selected : -1);
}

void OvMonitorEditWidgetW6::showSingleHotBackupItem()
{
    ui.comboBox_hotInPut->clear();
    ui.comboBox_hotInPut->addItem(tr("所有输入口"));
    ui.comboBox_hotInPut->setCurrentIndex(0);
}

// ------------------------------------------------------------ input page

void OvMonitorEditWidgetW6::displayPortsIndexChanged(int index)
{
    if (auto copy = inputCopy())
        copy->m_screen = index - 1;
}

void OvMonitorEditWidgetW6::siganlModeIndexChanged(int index)
{
    if (auto copy = inputCopy())
        copy->m_input_mode = index;
}

const st_W6InputPortInfo *OvMonitorEditWidgetW6::shownInput() const
{
    if (!m_currentPort || m_currentKind != InputPort)
        return nullptr;
    const PortPtr copy = findEditedPort(InputPort, {m_currentPort->iCard, m_currentPort->iPort});
    return dynamic_cast<const st_W6InputPortInfo *>(copy ? copy.get() : m_currentPort.get());
}

void OvMonitorEditWidgetW6::onRadioStateChanged(bool j4)
{
    ui.comboBox_DisplayPort->setEnabled(j4);
    if (const st_W6InputPortInfo *input = shownInput())
        ui.comboBox_DisplayPort->setCurrentIndex(input->m_screen + 1);
    if (auto copy = inputCopy())
        copy->m_connect_mode = j4 ? 1 : 0;
}

void OvMonitorEditWidgetW6::hotbackup_cbStateChanged(int state)
{
    const bool on = state != Qt::Unchecked;
    ui.comboBox_hotInPut->setEnabled(on);
    if (auto copy = inputCopy())
        copy->m_nHotBackupEn = on ? 1 : 0;
    const st_W6InputPortInfo *shown = shownInput();
    if (on && shown)
        fillHotBackupInputs(shown->sName, shown->m_nHotBackupCardID, shown->m_nHotBackupPortID);
    else if (!on)
        showSingleHotBackupItem();
}

void OvMonitorEditWidgetW6::on_comboBox_hotInPut_activated(int index)
{
    if (index < 0)
        return;
    const QString chosen = ui.comboBox_hotInPut->itemText(index);
    auto copy = inputCopy();
    if (!copy)
        return;
    for (const CardPtr &card : W6CardsManager::instance()->inputCards()) {
        if (!card)
            continue;
        for (const PortPtr &port : card->ports)
            if (port && port->sName == chosen) {
                copy->m_nHotBackupEn = 1;
                copy->m_nHotBackupCardID = port->iCard;
                copy->m_nHotBackupPortID = port->iPort;
            }
    }
}

void OvMonitorEditWidgetW6::edid_cbStateChanged(int state)
{
    const bool on = state != Qt::Unchecked;
    ui.lineEdit_edidWidth->setEnabled(on);
    ui.lineEdit_edidHeight->setEnabled(on);
    if (auto copy = inputCopy()) {
        copy->m_enableEdid = on;
        copy->m_customizeWidth = boxValue(ui.lineEdit_edidWidth);
        copy->m_customizeHeight = boxValue(ui.lineEdit_edidHeight);
    }
}

void OvMonitorEditWidgetW6::on_lineEdit_edidWidth_textEdited(const QString &)
{
    if (auto copy = inputCopy())
        copy->m_customizeWidth = boxValue(ui.lineEdit_edidWidth);
}

void OvMonitorEditWidgetW6::on_lineEdit_edidHeight_textEdited(const QString &)
{
    if (auto copy = inputCopy())
        copy->m_customizeHeight = boxValue(ui.lineEdit_edidHeight);
}

void OvMonitorEditWidgetW6::on_lineEdit_ScreenName_textEdited(const QString &text)
{
    if (auto copy = inputCopy())
        copy->sDisplayName = text;
}

void OvMonitorEditWidgetW6::on_slider_brightness_valueChanged(int value)
{
    if (auto copy = inputCopy())
        copy->m_nRBrightness = copy->m_nGBrightness = copy->m_nBBrightness = value;
}

void OvMonitorEditWidgetW6::on_slider_contrast_valueChanged(int value)
{
    if (auto copy = inputCopy())
        copy->m_nRContrast = copy->m_nGContrast = copy->m_nBContrast = value;
}

// ------------------------------------------------------------ output page

void OvMonitorEditWidgetW6::setValiRect_cbStateChanged(int state)
{
    const bool on = state != Qt::Unchecked;
    ui.lineEditValidWidth->setEnabled(on);
    ui.lineEditValidHeight->setEnabled(on);
    if (auto copy = outputCopy())
        copy->bSetValidRect = on;
}

void OvMonitorEditWidgetW6::on_lineEditValidWidth_textEdited(const QString &)
{
    if (auto copy = outputCopy())
        copy->m_iValidWidth = boxValue(ui.lineEditValidWidth);
}

void OvMonitorEditWidgetW6::on_lineEditValidHeight_textEdited(const QString &)
{
    if (auto copy = outputCopy())
        copy->m_iValidHeight = boxValue(ui.lineEditValidHeight);
}

// The position boxes move the rectangle; its width and height stay.
void OvMonitorEditWidgetW6::on_lineEditDisplayX_textEdited(const QString &)
{
    if (auto copy = outputCopy()) {
        const int x = boxValue(ui.lineEditDisplayX);
        copy->m_iDisplayRight += x - copy->m_iDisplayLeft;
        copy->m_iDisplayLeft = x;
    }
}

void OvMonitorEditWidgetW6::on_lineEditDisplayY_textEdited(const QString &)
{
    if (auto copy = outputCopy()) {
        const int y = boxValue(ui.lineEditDisplayY);
        copy->m_iDisplayBottom += y - copy->m_iDisplayTop;
        copy->m_iDisplayTop = y;
    }
}

void OvMonitorEditWidgetW6::on_lineEditDisplayW_textEdited(const QString &)
{
    if (auto copy = outputCopy())
        copy->m_iDisplayRight = copy->m_iDisplayLeft + boxValue(ui.lineEditDisplayW);
}

void OvMonitorEditWidgetW6::on_lineEditDisplayH_textEdited(const QString &)
{
    if (auto copy = outputCopy())
        copy->m_iDisplayBottom = copy->m_iDisplayTop + boxValue(ui.lineEditDisplayH);
}

void OvMonitorEditWidgetW6::on_checkBox_enableOutput_stateChanged(int state)
{
    auto copy = outputCopy();
    if (!copy)
        return;
    copy->m_bEnableOutput = state != Qt::Unchecked;
    if (OvRenderRectBase *rect = m_portRects.value({copy->iCard, copy->iPort})) {
        canvas()->setRectVisible(rect, copy->m_bEnableOutput);
        rememberMovedRect(rect);
    }
}

void OvMonitorEditWidgetW6::on_lineEdit_ScreenName_2_textEdited(const QString &text)
{
    auto copy = outputCopy();
    if (!copy)
        return;
    copy->sDisplayName = text;
    if (OvRenderRectBase *rect = m_portRects.value({copy->iCard, copy->iPort}))
        rect->setName(text);
}

void OvMonitorEditWidgetW6::on_slider_brightnessOut_valueChanged(int value)
{
    if (auto copy = outputCopy())
        copy->m_nRBrightness = copy->m_nGBrightness = copy->m_nBBrightness = value;
}

void OvMonitorEditWidgetW6::on_slider_contrastOut_valueChanged(int value)
{
    if (auto copy = outputCopy())
        copy->m_nRContrast = copy->m_nGContrast = copy->m_nBContrast = value;
}

void OvMonitorEditWidgetW6::backupPort_cbStateChanged(int state)
{
    ui.comboBox_DisplayPort_2->setEnabled(state != Qt::Unchecked);
}

// ------------------------------------------------------------ resolution row

// A listed resolution, and a custom one typed into the boxes, become the
// display size of the current output port.
void OvMonitorEditWidgetW6::on_comboBox_Resolution_activated(int index)
{
    if (index < 0)
        return;
    if (index == 0) {
        ui.lineEdit_Width->setEnabled(true);
        ui.lineEdit_Height->setEnabled(true);
        ui.lineEdit_Width->setText(QStringLiteral("1920"));
        ui.lineEdit_Height->setText(QStringLiteral("1080"));
        return;
    }
    ui.lineEdit_Width->setEnabled(false);
    ui.lineEdit_Height->setEnabled(false);
    const QStringList parts = ui.comboBox_Resolution->itemText(index).split(QLatin1Char('x'));
    if (parts.size() != 2)
        return;
    ui.lineEdit_Width->setText(parts.at(0));
    ui.lineEdit_Height->setText(parts.at(1));
    setDisplaySize(parts.at(0).toInt(), parts.at(1).toInt());
}

void OvMonitorEditWidgetW6::on_lineEdit_Width_textEdited(const QString &)
{
    setDisplaySize(boxValue(ui.lineEdit_Width), boxValue(ui.lineEdit_Height));
}

void OvMonitorEditWidgetW6::on_lineEdit_Height_textEdited(const QString &)
{
    setDisplaySize(boxValue(ui.lineEdit_Width), boxValue(ui.lineEdit_Height));
}

void OvMonitorEditWidgetW6::setDisplaySize(int width, int height)
{
    auto copy = outputCopy();
    if (!copy)
        return;
    copy->m_iDisplayRight = copy->m_iDisplayLeft + width;
    copy->m_iDisplayBottom = copy->m_iDisplayTop + height;
    ui.lineEditDisplayW->setText(QString::number(width));
    ui.lineEditDisplayH->setText(QString::number(height));
}

// ------------------------------------------------------------ canvas

OvMonitorEditWidgetW6::PortKey OvMonitorEditWidgetW6::keyOfRect(OvRenderRectBase *rect, bool *found) const
{
    for (auto it = m_portRects.cbegin(); it != m_portRects.cend(); ++it)
        if (it.value() == rect) {
            *found = true;
            return it.key();
        }
    *found = false;
    return {};
}

void OvMonitorEditWidgetW6::rememberMovedRect(OvRenderRectBase *rect)
{
    if (rect && !m_movedRects.contains(rect))
        m_movedRects.append(rect);
}

// The port's display rectangle follows the rectangle's corners, in its
// edited copy (made here when the port has none).
void OvMonitorEditWidgetW6::onRenderRectGeometryChanged(OvRenderRectBase *rect)
{
    rememberMovedRect(rect);
    bool found = false;
    const PortKey key = keyOfRect(rect, &found);
    if (!found)
        return;
    const PortPtr record = portAt(outputCardById(key.first), key.second);
    if (!record)
        return;
    const PortPtr copy = findEditedPort(OutputPort, key);
    m_currentPort = copy ? copy : record;
    m_currentKind = OutputPort;
    auto output = outputCopy();
    if (!output)
        return;
    const PointRect &corners = rect->dstRect();
    output->m_iDisplayLeft = int(corners.pt[0].x);
    output->m_iDisplayTop = int(corners.pt[0].y);
    output->m_iDisplayRight = int(corners.pt[3].x);
    output->m_iDisplayBottom = int(corners.pt[3].y);
}

void OvMonitorEditWidgetW6::onCurrentRenderRectChanged(OvRenderRectBase *rect)
{
    bool found = false;
    const PortKey key = rect ? keyOfRect(rect, &found) : PortKey();
    if (!found)
        return;
    selectPortButton(cardWidget(OutputPort, key.first), key.second);
    showOutputPort(key.first, key.second);
}
