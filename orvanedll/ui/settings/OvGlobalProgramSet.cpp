#include "ui/settings/OvGlobalProgramSet.h"

#include "ui/settings/OvSettingsForm.h"

#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTime>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {

// No blanks, no caret and no Chinese ideographs.
const QString passwordPattern = QStringLiteral("[^ \\f\\n\\r\\t\\v^\\x{4E00}-\\x{9FA5}]*");
const QString hintPattern = QString::fromUtf8(
    "[^`~!@#$%^&*()+=|{}':;',\\[\\].<>/?~！@#￥%……&*（）——+|{}【】‘；：”“’。，、？]*");

QLineEdit *lineEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(141);
    return edit;
}
}

OvGlobalProgramSet::OvGlobalProgramSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalProgramSet"));
    resize(654, 530);
    buildForm();
    installInputRules();
    chkShowDemandWindow->hide();
}

void OvGlobalProgramSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *basics = group(page, this, "groupBox_2", tr("基础"));
    auto *basicRows = static_cast<QVBoxLayout *>(basics->layout());
    const auto addField = [&](const QString &title, const char *name) {
        QHBoxLayout *line = row(basicRows, basics);
        line->addWidget(label(basics, title, 91));
        QLineEdit *edit = lineEdit(basics, name);
        line->addWidget(edit);
        line->addStretch();
        return edit;
    };
    lineEdit_deviceName = addField(tr("设备名称"), "lineEdit_deviceName");
    lineEdit_password = addField(tr("密码"), "lineEdit_password");
    lineEdit_password->setEchoMode(QLineEdit::Password);
    lineEdit_password->setPlaceholderText(tr("不修改"));
    lineEdit_tip = addField(tr("提示语"), "lineEdit_tip");
    // The station group's shared secret: without one a station talks only to
    // stations on this machine. It is typed on each machine of the group.
    lineEdit_stationSecret = addField(tr("站点网络密钥"), "lineEdit_stationSecret");
    lineEdit_stationSecret->setEchoMode(QLineEdit::Password);
    label_stationSecretNote = greyNote(basics, QString());
    label_stationSecretNote->setObjectName(QStringLiteral("label_stationSecretNote"));
    label_stationSecretNote->setWordWrap(true);
    basicRows->addWidget(label_stationSecretNote);

    QGroupBox *start = group(page, this, "groupBox", tr("启动"));
    auto *startRows = static_cast<QVBoxLayout *>(start->layout());
    chkAutoStart = checkButton(start, "chkAutoStart", tr("开机自启动"));
    chkEnableAutoLoadProject = checkButton(start, "chkEnableAutoLoadProject", tr("启动时打开最近工程"));
    chkRealCanvasAutoPlay = checkButton(start, "chkRealCanvasAutoPlay", tr("打开工程时默认播放"));
    chkChangeLayout = checkButton(start, "chkChangeLayout", tr("根据画布模式自动切换布局"));
    chkShowDemandWindow = checkButton(start, "chkShowDemandWindow", tr("启动时显示媒体点播窗口"));
    for (OvUILIB::OvToolButton *check : {chkAutoStart, chkEnableAutoLoadProject, chkRealCanvasAutoPlay, chkChangeLayout,
                                chkShowDemandWindow})
        startRows->addWidget(check, 0, Qt::AlignLeft);

    QGroupBox *other = group(page, this, "groupBox_3", tr("其它"));
    auto *otherRows = static_cast<QVBoxLayout *>(other->layout());
    chkCloudCtrl = checkButton(other, "chkCloudCtrl", tr("允许云控控制"));
    row(otherRows, other, "frame_Cloud")->addWidget(chkCloudCtrl, 0, Qt::AlignLeft);
    QHBoxLayout *dump = row(otherRows, other);
    dump->addWidget(label(other, tr("闪退转储文件生成方式")));
    chk_dump = new QComboBox(other);
    chk_dump->setObjectName(QStringLiteral("chk_dump"));
    chk_dump->addItems({tr("迷你文档-体积小，节约空间"), tr("详细文档-体积大，方便分析原因")});
    dump->addWidget(chk_dump);
    dump->addStretch();
    QHBoxLayout *unattended = row(otherRows, other);
    chkUnattended = checkButton(other, "chkUnattended", tr("无人值守"));
    unattended->addWidget(chkUnattended);
    unattended->addWidget(greyNote(other, tr("关闭工程时默认不保存且不提醒，编辑工程时建议取消勾选")));
    unattended->addStretch();
    QHBoxLayout *shutDown = row(otherRows, other);
    ckShutDown = checkButton(other, "ckShutDown", tr("定时关机，每天时间"));
    timeShutDown = new QTimeEdit(other);
    timeShutDown->setObjectName(QStringLiteral("timeShutDown"));
    timeShutDown->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    shutDown->addWidget(ckShutDown);
    shutDown->addWidget(timeShutDown);
    shutDown->addStretch();
    page->addStretch();
}

void OvGlobalProgramSet::installInputRules()
{
    lineEdit_password->setValidator(
        new QRegularExpressionValidator(QRegularExpression(passwordPattern), lineEdit_password));
    lineEdit_tip->setMaxLength(13);
    lineEdit_tip->setValidator(new QRegularExpressionValidator(QRegularExpression(hintPattern), lineEdit_tip));
}

void OvGlobalProgramSet::loadParam(const QVariantMap &settings, int role, bool isLocal)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    const auto value = [&settings](const char *key) { return plain(settings.value(QLatin1String(key))); };
    chkEnableAutoLoadProject->setChecked(value("AutoLoadProject").toBool());
    chkAutoStart->setChecked(value("AutoRun").toBool());
    chkRealCanvasAutoPlay->setChecked(value("RealAutoPlay").toBool());
    chkChangeLayout->setChecked(value("ChangeLayout").toBool());
    chkUnattended->setChecked(value("Unattended").toBool());
    ckShutDown->setChecked(value("ShutDownEnable").toBool());
    timeShutDown->setTime(QTime(0, 0).addSecs(qBound(0, value("ShutDownTime").toInt(), 86399)));
    chkCloudCtrl->setChecked(value("CouldControlEnable").toBool());
    chkShowDemandWindow->setChecked(value("AioDemandWindowAutoShow").toBool());
    chk_dump->setCurrentIndex(value("DumpLevel").toInt() == 2 ? 1 : 0);
    lineEdit_deviceName->setMaxLength(20);
    lineEdit_deviceName->setText(value("EquipmentName").toString());
    lineEdit_password->clear();
    lineEdit_tip->setText(value("OrvanePasswordTip").toString());
    showStationSecretState(!value("StationSecret").toString().isEmpty());
    if (role == displayRole)
        for (OvUILIB::OvToolButton *hidden : {chkRealCanvasAutoPlay, chkChangeLayout, chkEnableAutoLoadProject})
            hidden->hide();
    chkShowDemandWindow->setVisible(role == displayRole);
    if (role == backupRole)
        for (QWidget *disabled : std::initializer_list<QWidget *>{chkAutoStart, chkEnableAutoLoadProject,
                                                                  chkRealCanvasAutoPlay, chkChangeLayout, chkUnattended,
                                                                  timeShutDown, ckShutDown})
            disabled->setEnabled(false);
    if (!isLocal) {
        // A password is set where it guards; it never travels.
        lineEdit_password->setEnabled(false);
        lineEdit_password->setToolTip(tr("密码只能在该设备上修改"));
        lineEdit_stationSecret->setEnabled(false);
        lineEdit_stationSecret->setToolTip(tr("密钥只能在该设备上修改"));
        label_stationSecretNote->setText(lineEdit_stationSecret->toolTip());
    }
}

void OvGlobalProgramSet::showStationSecretState(bool isSet)
{
    lineEdit_stationSecret->clear();
    lineEdit_stationSecret->setPlaceholderText(isSet ? tr("不修改") : tr("未设置"));
    label_stationSecretNote->setText(
        isSet ? tr("同一密钥的站点在网络中互相连接。修改后重新启动程序生效。")
              : tr("未设置密钥时，本机只与同一台机器上的站点相连。各站点填写同一密钥并重新启动程序后，才能跨机器连接。"));
}

void OvGlobalProgramSet::getParam(QVariantMap &settings)
{
    putIfChanged(settings, m_settings, QStringLiteral("AutoRun"), chkAutoStart->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("DumpLevel"), chk_dump->currentIndex() == 1 ? 2 : 1);
    putIfChanged(settings, m_settings, QStringLiteral("AutoLoadProject"), chkEnableAutoLoadProject->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("CouldControlEnable"), chkCloudCtrl->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("RealAutoPlay"), chkRealCanvasAutoPlay->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("ChangeLayout"), chkChangeLayout->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("Unattended"), chkUnattended->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("ShutDownTime"), QTime(0, 0).secsTo(timeShutDown->time()));
    putIfChanged(settings, m_settings, QStringLiteral("ShutDownEnable"), ckShutDown->isChecked());
    const QString name = lineEdit_deviceName->text().trimmed();
    if (!name.isEmpty())
        putIfChanged(settings, m_settings, QStringLiteral("EquipmentName"), name);
    putIfChanged(settings, m_settings, QStringLiteral("OrvanePasswordTip"), lineEdit_tip->text());
    putIfChanged(settings, m_settings, QStringLiteral("AioDemandWindowAutoShow"), chkShowDemandWindow->isChecked());
    // A secret stays on the machine it is typed on: only a new one is taken.
    if (m_isLocal && !lineEdit_stationSecret->text().isEmpty())
        settings.insert(QStringLiteral("StationSecret"), lineEdit_stationSecret->text());
}

std::optional<QString> OvGlobalProgramSet::newPassword() const
{
    if (!lineEdit_password->isEnabled() || lineEdit_password->text().isEmpty())
        return std::nullopt;
    return lineEdit_password->text();
}
