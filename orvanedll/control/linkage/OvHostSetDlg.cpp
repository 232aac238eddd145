#include "control/linkage/OvHostSetDlg.h"

#include "control/linkage/OvRolePageSupport.h"
#include "remote/OvPasswordManager.h"
#include "shell/OvFileIniManager.h"
#include "shell/OvSDNetwork.h"
#include "shell/OvShellStyleSheets.h"

#include "ovconfig/OvConfiger.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "widgets/OvButtonStyle.h"
#include "widgets/OvToolButton.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int backupRole = OvNetData::Backup;
constexpr int slaveRole = OvNetData::Slave;
const QString checkFolder = QStringLiteral(":/settingPanel/Resources/settingPanel/");

} // namespace

OvHostSetDlg::OvHostSetDlg()
{
    buildForm();
    lblPwdTips->hide();
    applyStyleSheet(7, this);
    if (OvFileIniManager::value(QStringLiteral("Language"), 0).toString() == QLatin1String("ru")) {
        label_standy->setFixedWidth(180);
        label_slave->setFixedWidth(150);
    }
    OvRolePageSupport::setAddressValidator(lineEdit_ip);
    OvConfiger *settings = OvConfiger::instance();
    checkBox_autoConnect->setChecked(settings->getConfigBool(QLatin1String(autoConnectKey)));
    cbxAllowControl->setChecked((settings->getConfigInt(QLatin1String(allowControlKey)) & 1) != 0);
    connect(btnFindDevice, &QPushButton::clicked, this, &OvHostSetDlg::onFindClicked);
    connect(pushButton_Custom, &QPushButton::clicked, this, &OvHostSetDlg::onFindCustomDevice);
    connect(lineEdit_ip, &QLineEdit::textChanged, this, &OvHostSetDlg::onStandyIpChange);
    connect(btnPwdTest, &QPushButton::clicked, this, &OvHostSetDlg::onPwdTest);
    OvSDNetwork *network = OvSDNetwork::shared();
    const QStringList backups = network->nodeNames(backupRole);
    if (!backups.isEmpty())
        lineEdit_ip->setText(network->nodeData(backups.first()).address.toString());
    m_slaves = network->nodeNames(slaveRole);
}

QFrame *OvHostSetDlg::addFrame(const char *name)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(QLatin1String(name));
    layout()->addWidget(frame);
    return frame;
}

OvUILIB::OvToolButton *OvHostSetDlg::addSwitch(const char *frameName, const char *name, const QString &text)
{
    QFrame *frame = addFrame(frameName);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(0, 0, 0, 0);
    auto *button = new OvUILIB::OvToolButton(frame);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setMinimumWidth(260);
    button->setFocusPolicy(Qt::StrongFocus);
    // The two pictures are decoded once for the process.
    OvUILIB::setCheckImagesWithText(button, OvUILIB::buttonPicture(checkFolder + QStringLiteral("btn_notcheck_dis_nor_hot_pre.png")),
                                    OvUILIB::buttonPicture(checkFolder + QStringLiteral("btn_check_dis_nor_hot_pre.png")));
    row->addWidget(button);
    row->addStretch();
    return button;
}

void OvHostSetDlg::buildForm()
{
    setObjectName(QStringLiteral("OvHostSetDlg"));
    setWindowTitle(tr("OvHostSetDlg"));
    resize(420, 188);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(6);
    verticalLayout->setContentsMargins(0, 0, 0, 0);

    QFrame *standby = addFrame("frame_Standby");
    auto *grid = new QGridLayout(standby);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    label_standy = new QLabel(tr("备端IP:"), standby);
    label_standy->setObjectName(QStringLiteral("label_standy"));
    label_standy->setMinimumWidth(49);
    lineEdit_ip = new QLineEdit(standby);
    lineEdit_ip->setObjectName(QStringLiteral("lineEdit_ip"));
    lineEdit_ip->setMinimumSize(252, 21);
    btnFindDevice = new QPushButton(tr("发现"), standby);
    btnFindDevice->setObjectName(QStringLiteral("btnFindDevice"));
    btnFindDevice->setMinimumSize(72, 21);
    auto *passwordLabel = new QLabel(tr("备端密码："), standby);
    passwordLabel->setObjectName(QStringLiteral("label_standy_2"));
    passwordLabel->setMinimumWidth(64);
    frmPwd = new OvPasswordWidget(standby);
    frmPwd->setObjectName(QStringLiteral("frmPwd"));
    btnPwdTest = new QPushButton(tr("测试"), standby);
    btnPwdTest->setObjectName(QStringLiteral("btnPwdTest"));
    btnPwdTest->setMinimumSize(72, 21);
    label_standy->setBuddy(lineEdit_ip);
    passwordLabel->setBuddy(frmPwd->lineEdit());
    grid->addWidget(label_standy, 0, 0);
    grid->addWidget(lineEdit_ip, 0, 1);
    grid->addWidget(btnFindDevice, 0, 2);
    grid->addWidget(passwordLabel, 1, 0);
    grid->addWidget(frmPwd, 1, 1);
    grid->addWidget(btnPwdTest, 1, 2);

    QFrame *link = addFrame("frame_PrePlanLink");
    auto *linkRow = new QHBoxLayout(link);
    linkRow->setObjectName(QStringLiteral("horizontalLayout_6"));
    linkRow->setSpacing(0);
    linkRow->setContentsMargins(0, 0, 0, 0);
    label_slave = new QLabel(tr("预案联动:"), link);
    label_slave->setObjectName(QStringLiteral("label_slave"));
    label_slave->setFixedWidth(59);
    pushButton_Custom = new QPushButton(tr("从端管理"), link);
    pushButton_Custom->setObjectName(QStringLiteral("pushButton_Custom"));
    pushButton_Custom->setFixedSize(72, 21);
    linkRow->addWidget(label_slave);
    linkRow->addWidget(pushButton_Custom);
    linkRow->addStretch();

    checkBox_autoConnect = addSwitch("frame_AutoSlave", "checkBox_autoConnect", tr("启动程序时自动连接从端"));
    cbxAllowControl = addSwitch("frame_AutoSlave_2", "cbxAllowControl", tr("允许控制端控制"));

    QFrame *tips = addFrame("frame");
    auto *tipsRow = new QHBoxLayout(tips);
    tipsRow->setContentsMargins(0, 0, 0, 0);
    lblPwdTips = new QLabel(tips);
    lblPwdTips->setObjectName(QStringLiteral("lblPwdTips"));
    lblPwdTips->setMinimumSize(200, 21);
    lblPwdTips->setMaximumHeight(21);
    tipsRow->addWidget(lblPwdTips);
}

void OvHostSetDlg::onStandyIpChange()
{
    lblPwdTips->hide();
    m_backup.clear();
    const QString name = OvRolePageSupport::takeTypedAddress(lineEdit_ip, frmPwd);
    if (!name.isEmpty())
        m_backup.append(name);
}

void OvHostSetDlg::onFindClicked()
{
    QString chosen;
    if (OvRolePageSupport::discoverStation(backupRole, tr("发现设备"), false, this, &chosen))
        takeDiscoveredBackup(chosen);
}

void OvHostSetDlg::takeDiscoveredBackup(const QString &id)
{
    lblPwdTips->hide();
    m_backup.clear();
    const QString name = OvRolePageSupport::takeDiscoveredStation(id, lineEdit_ip, frmPwd);
    if (!name.isEmpty())
        m_backup.append(name);
}

void OvHostSetDlg::onFindCustomDevice()
{
    QStringList chosen;
    if (OvRolePageSupport::chooseStations(slaveRole, tr("从端管理"), this, &chosen))
        m_slaves = chosen;
}

void OvHostSetDlg::onPwdTest()
{
    lblPwdTips->hide();
    if (m_backup.isEmpty())
        return;
    OvRolePageSupport::testPassword(lblPwdTips, m_backup.first().trimmed(), frmPwd->text(), "OvHostSetDlg");
}

void OvHostSetDlg::getParam(void *result)
{
    auto *settings = static_cast<QVariantMap *>(result);
    OvConfiger *stored = OvConfiger::instance();
    const bool autoConnect = checkBox_autoConnect->isChecked();
    if (settings && autoConnect != stored->getConfigBool(QLatin1String(autoConnectKey)))
        settings->insert(QLatin1String(autoConnectKey), autoConnect);
    const int allow = stored->getConfigInt(QLatin1String(allowControlKey));
    const int wanted = cbxAllowControl->isChecked() ? (allow | 1) : (allow & ~1);
    if (settings && wanted != allow)
        settings->insert(QLatin1String(allowControlKey), wanted);
    OvSDNetwork *network = OvSDNetwork::shared();
    // The password goes first, so the relation with a new backup can be
    // built at once. No backup named: there is no station to keep one for.
    const QString backup = m_backup.isEmpty() ? QString() : m_backup.first().trimmed();
    if (!backup.isEmpty())
        OvPasswordManager::shared()->setPassword(network->nodeData(backup).key(), frmPwd->text().trimmed());
    if (network->hasCore()) {
        network->setRelations(backupRole, m_backup);
        network->setRelations(slaveRole, m_slaves);
    }
}
