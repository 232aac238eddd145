#include "control/linkage/OvControlSetDlg.h"

#include "control/linkage/OvRolePageSupport.h"
#include "remote/OvPasswordManager.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellStyleSheets.h"

#include "smalldialogs/OvPasswordWidget.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int masterRole = OvNetData::Master;
const QString buttonLook = QStringLiteral(
    "  QPushButton {\n      border: 0px solid #8f8f91;\n      border-radius: 3px;\n      background-color: #505566;\n  }\n\n"
    "  QPushButton:pressed {\n      background-color: rgb(22, 102, 201);\n  }\n\n"
    "  QPushButton:hover {\n      background-color: rgb(38, 135, 254);\n  }");

} // namespace

OvControlSetDlg::OvControlSetDlg()
{
    buildForm();
    lblPwdTips->hide();
    applyStyleSheet(7, this);
    OvRolePageSupport::setAddressValidator(lineEdit_ip);
    connect(lineEdit_ip, &QLineEdit::textChanged, this, &OvControlSetDlg::onAddressChanged);
    connect(btnFindDevice, &QPushButton::clicked, this, &OvControlSetDlg::onFindClicked);
    connect(btnPwdTest, &QPushButton::clicked, this, &OvControlSetDlg::onPasswordTest);
    OvSDNetwork *network = OvSDNetwork::shared();
    const QStringList masters = network->nodeNames(masterRole);
    // The stored master keeps its own name, whatever product it runs.
    if (!masters.isEmpty())
        takeDiscoveredMaster(masters.first());
}

void OvControlSetDlg::buildForm()
{
    setObjectName(QStringLiteral("OvControlSetDlg"));
    setWindowTitle(tr("OvControlSetDlg"));
    resize(417, 142);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(21);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    auto *control = new QFrame(this);
    control->setObjectName(QStringLiteral("frame_control"));
    auto *grid = new QGridLayout(control);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(17);
    grid->setContentsMargins(0, 0, 0, 0);
    auto *addressLabel = new QLabel(tr("受控端 IP："), control);
    addressLabel->setObjectName(QStringLiteral("label_controlled"));
    addressLabel->setFixedWidth(69);
    lineEdit_ip = new QLineEdit(control);
    lineEdit_ip->setObjectName(QStringLiteral("lineEdit_ip"));
    lineEdit_ip->setFixedSize(252, 22);
    btnFindDevice = new QPushButton(tr("发现"), control);
    btnFindDevice->setObjectName(QStringLiteral("btnFindDevice"));
    btnFindDevice->setFixedSize(72, 22);
    auto *passwordLabel = new QLabel(tr("受控端密码："), control);
    passwordLabel->setObjectName(QStringLiteral("label_1"));
    passwordLabel->setFixedWidth(69);
    frmPwd = new OvPasswordWidget(control);
    frmPwd->setObjectName(QStringLiteral("frmPwd"));
    btnPwdTest = new QPushButton(tr("测试"), control);
    btnPwdTest->setObjectName(QStringLiteral("btnPwdTest"));
    btnPwdTest->setFixedSize(72, 22);
    for (QPushButton *button : {btnFindDevice, btnPwdTest})
        button->setStyleSheet(buttonLook);
    addressLabel->setBuddy(lineEdit_ip);
    passwordLabel->setBuddy(frmPwd->lineEdit());
    grid->addWidget(addressLabel, 0, 0);
    grid->addWidget(lineEdit_ip, 0, 1);
    grid->addWidget(btnFindDevice, 0, 2);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(frmPwd, 1, 1);
    grid->addWidget(btnPwdTest, 1, 2);
    verticalLayout->addWidget(control);

    auto *notes = new QFrame(this);
    notes->setObjectName(QStringLiteral("frame"));
    auto *notesLayout = new QVBoxLayout(notes);
    notesLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    notesLayout->setSpacing(6);
    notesLayout->setContentsMargins(0, 0, 0, 0);
    auto *note = new QLabel(tr("仅支持工作在 \"主端的设备\""), notes);
    note->setObjectName(QStringLiteral("label"));
    note->setStyleSheet(QStringLiteral("color: rgb(153, 153, 153);"));
    lblPwdTips = new QLabel(notes);
    lblPwdTips->setObjectName(QStringLiteral("lblPwdTips"));
    notesLayout->addWidget(note);
    notesLayout->addWidget(lblPwdTips);
    notesLayout->addStretch();
    verticalLayout->addWidget(notes);
}

void OvControlSetDlg::onAddressChanged()
{
    m_controlled.clear();
    lblPwdTips->hide();
    const QString name = OvRolePageSupport::takeTypedAddress(lineEdit_ip, frmPwd);
    if (!name.isEmpty())
        m_controlled.append(name);
}

void OvControlSetDlg::onFindClicked()
{
    QString chosen;
    if (OvRolePageSupport::discoverStation(masterRole, tr("发现设备"), true, this, &chosen))
        takeDiscoveredMaster(chosen);
}

void OvControlSetDlg::takeDiscoveredMaster(const QString &id)
{
    lblPwdTips->hide();
    m_controlled.clear();
    // The discovered station's own key, so its password and relation are
    // kept under the name it is known by even when it runs another product.
    const QString name = OvRolePageSupport::takeDiscoveredStation(id, lineEdit_ip, frmPwd);
    if (!name.isEmpty())
        m_controlled.append(name);
}

void OvControlSetDlg::onPasswordTest()
{
    lblPwdTips->hide();
    if (m_controlled.isEmpty())
        return;
    const QString key = OvSDNetwork::shared()->nodeData(m_controlled.first().trimmed()).key();
    OvRolePageSupport::testPassword(lblPwdTips, key, frmPwd->text(), "OvControlSetDlg");
}

bool OvControlSetDlg::onOk()
{
    OvSDNetwork *network = OvSDNetwork::shared();
    const QString password = frmPwd->text().trimmed();
    for (const QString &name : m_controlled)
        OvPasswordManager::shared()->setPassword(network->nodeData(name).key(), password);
    if (network->hasCore())
        network->setRelations(masterRole, m_controlled);
    return true;
}
