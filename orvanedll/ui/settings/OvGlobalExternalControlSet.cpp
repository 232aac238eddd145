#include "ui/settings/OvGlobalExternalControlSet.h"

#include "ui/settings/OvSettingsForm.h"

#include "widgets/OvToolButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QVBoxLayout>

#include <utility>

using namespace OvSettingsForm;

namespace {
const QString oscOnKey = QStringLiteral("OSCInEnable");
const QString oscPortKey = QStringLiteral("OSCInPort");
const QString dmxOnKey = QStringLiteral("DMXEnable");
const QString dmxNetKey = QStringLiteral("DMXNet");
const QString dmxSubNetKey = QStringLiteral("DMXSubNet");
const QString dmxUniverseKey = QStringLiteral("DMXUniverse");
const QString interfaceKey = QStringLiteral("ExternalControlBindAddress");
const QString sendersKey = QStringLiteral("ExternalControlAllowedSenders");

QSpinBox *spin(QWidget *parent, const char *name, int lowest, int highest)
{
    auto *box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(lowest, highest);
    box->setFixedWidth(88);
    return box;
}

QLineEdit *addressField(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(210);
    edit->setMaxLength(2000);
    return edit;
}

QLabel *errorNote(QWidget *parent, const QString &text)
{
    auto *note = new QLabel(text, parent);
    note->setStyleSheet(QStringLiteral("color: red;"));
    note->hide();
    return note;
}

} // namespace

OvGlobalExternalControlSet::OvGlobalExternalControlSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalExternalControlSet"));
    auto *page = new QVBoxLayout(this);

    QGroupBox *osc = group(page, this, "groupBox_osc", tr("OSC输入"));
    auto *oscRows = static_cast<QVBoxLayout *>(osc->layout());
    m_oscOn = checkButton(osc, "checkBox_osc", tr("启用OSC输入"));
    m_oscOn->setMinimumSize(180, 22);
    oscRows->addWidget(m_oscOn, 0, Qt::AlignLeft);
    m_oscPort = spin(osc, "spinBox_oscPort", 1, 65535);
    row(oscRows, osc, {label(osc, tr("UDP端口:"), 110), m_oscPort});

    QGroupBox *dmx = group(page, this, "groupBox_dmx", tr("Art-Net DMX输入"));
    auto *dmxRows = static_cast<QVBoxLayout *>(dmx->layout());
    m_dmxOn = checkButton(dmx, "checkBox_dmx", tr("启用DMX输入 (UDP 6454)"));
    m_dmxOn->setMinimumSize(180, 22);
    dmxRows->addWidget(m_dmxOn, 0, Qt::AlignLeft);
    m_dmxNet = spin(dmx, "spinBox_dmxNet", 0, 127);
    m_dmxSubNet = spin(dmx, "spinBox_dmxSubNet", 0, 15);
    m_dmxUniverse = spin(dmx, "spinBox_dmxUniverse", 0, 15);
    row(dmxRows, dmx, {label(dmx, tr("Net:"), 110), m_dmxNet});
    row(dmxRows, dmx, {label(dmx, tr("SubNet:"), 110), m_dmxSubNet});
    row(dmxRows, dmx, {label(dmx, tr("Universe:"), 110), m_dmxUniverse});

    QGroupBox *network = group(page, this, "groupBox_network", tr("网络"));
    auto *networkRows = static_cast<QVBoxLayout *>(network->layout());
    m_interface = addressField(network, "lineEdit_interface");
    m_interfaceError = errorNote(network, tr("地址格式不正确"));
    row(networkRows, network,
        {label(network, tr("监听地址:"), 110), m_interface, greyNote(network, tr("为空时监听所有网卡")), m_interfaceError});
    m_senders = addressField(network, "lineEdit_senders");
    m_sendersError = errorNote(network, tr("地址格式不正确"));
    row(networkRows, network,
        {label(network, tr("允许的发送端:"), 110), m_senders, greyNote(network, tr("以;分隔，为空时接受任何发送端")), m_sendersError});
    page->addStretch();

    connect(m_oscOn, &QAbstractButton::toggled, m_oscPort, &QWidget::setEnabled);
    for (QSpinBox *box : {m_dmxNet, m_dmxSubNet, m_dmxUniverse})
        connect(m_dmxOn, &QAbstractButton::toggled, box, &QWidget::setEnabled);
    for (QLineEdit *edit : {m_interface, m_senders})
        connect(edit, &QLineEdit::textChanged, this, &OvGlobalExternalControlSet::showAddressChecks);
}

void OvGlobalExternalControlSet::loadParam(const QVariantMap &settings)
{
    m_settings = settings;
    m_oscOn->setChecked(plain(settings.value(oscOnKey)).toBool());
    m_oscPort->setValue(plain(settings.value(oscPortKey)).toInt());
    m_oscPort->setEnabled(m_oscOn->isChecked());
    m_dmxOn->setChecked(plain(settings.value(dmxOnKey)).toBool());
    m_dmxNet->setValue(plain(settings.value(dmxNetKey)).toInt());
    m_dmxSubNet->setValue(plain(settings.value(dmxSubNetKey)).toInt());
    m_dmxUniverse->setValue(plain(settings.value(dmxUniverseKey)).toInt());
    for (QSpinBox *box : {m_dmxNet, m_dmxSubNet, m_dmxUniverse})
        box->setEnabled(m_dmxOn->isChecked());
    m_interface->setText(plain(settings.value(interfaceKey)).toString());
    m_senders->setText(listText(plain(settings.value(sendersKey))));
    showAddressChecks();
}

void OvGlobalExternalControlSet::getParam(QVariantMap &settings) const
{
    putIfChanged(settings, m_settings, oscOnKey, m_oscOn->isChecked());
    putIfChanged(settings, m_settings, dmxOnKey, m_dmxOn->isChecked());
    // A stored number out of its box's range shows as the nearest end; only
    // an edit writes it back.
    const std::pair<QSpinBox *, QString> numbers[] = {
        {m_oscPort, oscPortKey}, {m_dmxNet, dmxNetKey}, {m_dmxSubNet, dmxSubNetKey}, {m_dmxUniverse, dmxUniverseKey}};
    for (const auto &[box, key] : numbers)
        if (box->value() != qBound(box->minimum(), plain(m_settings.value(key)).toInt(), box->maximum()))
            settings.insert(key, box->value());
    putIfChanged(settings, m_settings, interfaceKey, m_interface->text().trimmed());
    if (m_senders->text().trimmed() != listText(plain(m_settings.value(sendersKey))))
        settings.insert(sendersKey, m_senders->text().trimmed());
}

bool OvGlobalExternalControlSet::isInterfaceText(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() || !QHostAddress(trimmed).isNull();
}

bool OvGlobalExternalControlSet::isSendersText(const QString &text)
{
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    for (const QString &part : text.split(separators, Qt::SkipEmptyParts))
        if (QHostAddress(part).isNull())
            return false;
    return true;
}

void OvGlobalExternalControlSet::showAddressChecks()
{
    m_interfaceError->setVisible(!isInterfaceText(m_interface->text()));
    m_sendersError->setVisible(!isSendersText(m_senders->text()));
}
