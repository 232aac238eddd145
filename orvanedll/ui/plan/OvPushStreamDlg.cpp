#include "ui/plan/OvPushStreamDlg.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/st_PushStreamStru.h"
#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "shell/st_MonitorInfoStru.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString nullGuid = QStringLiteral("{nullptr_guid}");

QComboBox *choices(const QStringList &texts)
{
    auto *box = new QComboBox;
    box->addItems(texts);
    return box;
}

} // namespace

OvPushStreamDlg::OvPushStreamDlg(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvPushStreamDlg"));
    resize(321, 196);
    auto *rows = new QVBoxLayout(this);
    rows->setSpacing(0);
    rows->setContentsMargins(0, 0, 0, 0);
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("lineEdit_pushAddress"));
    m_output = new QComboBox;
    m_output->setObjectName(QStringLiteral("cmbPushObj"));
    m_resolution = choices({"640*360", "720*480", "1024*576", "1280*720", "1920*1080"});
    m_resolution->setObjectName(QStringLiteral("cmbResolution"));
    m_fps = choices({"15", "20", "25", "30"});
    m_fps->setObjectName(QStringLiteral("cmbFps"));
    m_rate = choices({"256KB", "512KB", "1MB", "2MB", "3MB", "4MB", "6MB"});
    m_rate->setObjectName(QStringLiteral("cmbVideoRate"));
    m_switch = new QCheckBox;
    m_switch->setObjectName(QStringLiteral("checkBox"));
    // The switch is its picture, 32 x 16: the whole box takes the click.
    m_switch->setFixedWidth(32);
    setStyleSheet(QStringLiteral(
        "QCheckBox#checkBox{background:#1d1d1d;}QCheckBox#checkBox::indicator{width:32px;height:16px;}"
        "QCheckBox#checkBox::indicator::checked{image:url(:/timecode/Resources/timecode/icon_openxu.png);}"
        "QCheckBox#checkBox::indicator::unchecked{image:url(:/timecode/Resources/timecode/icon_closexu.png);}"));
    addRow(tr("平台地址:"), m_address);
    addRow(tr("推送对象:"), m_output);
    addRow(tr("分辨率:"), m_resolution);
    addRow(tr("帧率:"), m_fps);
    addRow(tr("码率:"), m_rate);
    addRow(tr("推流开关:"), m_switch);
    auto *hint = new QLabel(tr("请确保地址正确, 网络正常, 防火墙不会阻止连接"));
    hint->setStyleSheet(QStringLiteral("color: rgb(99, 99, 99);"));
    hint->setContentsMargins(11, 0, 11, 0);
    rows->addWidget(hint);
}

void OvPushStreamDlg::addRow(const QString &label, QWidget *field)
{
    auto *row = new QWidget;
    row->setFixedHeight(28);
    auto *line = new QHBoxLayout(row);
    line->setSpacing(0);
    line->setContentsMargins(11, 0, 11, 0);
    auto *name = new QLabel(label);
    name->setMinimumWidth(64);
    line->addWidget(name);
    // A field of fixed width (the switch) stands at the row's start.
    if (field->minimumWidth() == field->maximumWidth())
        line->addWidget(field, 1, Qt::AlignLeft);
    else
        line->addWidget(field, 1);
    static_cast<QVBoxLayout *>(layout())->addWidget(row);
}

const QList<int> &OvPushStreamDlg::videoRates()
{
    static const QList<int> rates{256, 512, 1024, 2048, 3072, 4096, 6144};
    return rates;
}

QString OvPushStreamDlg::refusal(const st_PushStreamStru &settings)
{
    if (!settings.enable)
        return {};
    const QString address = settings.address.trimmed();
    if (address.isEmpty())
        return tr("请填写推流地址");
    // The push refuses what the dialog would let through, so the dialog
    // asks the same question.
    if (!st_PushStreamStru::addressProblem(address).isEmpty())
        return tr("推流地址须以 rtmp:// 或 rtmps:// 开头");
    return {};
}

void OvPushStreamDlg::setParam(void *param)
{
    st_PushStreamStru settings;
    if (param)
        settings.unpack(*static_cast<OvDataPack *>(param));
    m_output->clear();
    m_output->addItem(tr("无"), nullGuid);
    for (OvMonitorItem *output : OvMonitorManager::instance()->monitors())
        m_output->addItem(output->getInfo().name, output->safeId());
    m_output->setCurrentIndex(std::max(0, m_output->findData(settings.monitor)));
    m_address->setText(settings.address);
    m_resolution->setCurrentIndex(std::max(0, m_resolution->findText(settings.resolution)));
    m_fps->setCurrentIndex(std::max(0, m_fps->findText(QString::number(settings.fps))));
    m_rate->setCurrentIndex(std::max(0, int(videoRates().indexOf(settings.videoRate))));
    m_switch->setChecked(settings.enable);
}

st_PushStreamStru OvPushStreamDlg::edited() const
{
    st_PushStreamStru settings;
    settings.address = m_address->text().trimmed();
    settings.monitor = m_output->currentData().toString();
    settings.resolution = m_resolution->currentText();
    settings.fps = m_fps->currentText().toInt();
    settings.videoRate = videoRates().value(m_rate->currentIndex(), videoRates().first());
    settings.enable = m_switch->isChecked();
    return settings;
}

void OvPushStreamDlg::getParam(void *result)
{
    if (result)
        edited().pack(*static_cast<OvDataPack *>(result));
}

bool OvPushStreamDlg::onOk()
{
    const QString why = refusal(edited());
    if (why.isEmpty())
        return true;
    OvTipDlg::warning(window(), tr("直播推流-rtmp"), why, OvFrameDialog::Ok);
    m_address->setFocus();
    return false;
}
