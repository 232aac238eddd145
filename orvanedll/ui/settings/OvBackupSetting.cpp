#include "ui/settings/OvBackupSetting.h"

#include "ui/settings/OvSettingsForm.h"

#include "widgets/OvToolButton.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace OvSettingsForm;

OvBackupSetting::OvBackupSetting(QWidget *parent) : OvDialogContentBase(parent)
{
    setObjectName(QStringLiteral("OvBackupSetting"));
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = group(page, this, "groupBox", tr("自动备份"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    checkBox = checkButton(box, "checkBox", tr("启动自动备份"));
    checkBox->setMinimumSize(180, 22);
    rows->addWidget(checkBox, 0, Qt::AlignLeft);
    QHBoxLayout *interval = row(rows, box);
    interval->addWidget(label(box, tr("备份间隔"), 90));
    lineEdit_3 = new QLineEdit(box);
    lineEdit_3->setObjectName(QStringLiteral("lineEdit_3"));
    lineEdit_3->setFixedWidth(88);
    lineEdit_3->setValidator(new QIntValidator(0, 99, lineEdit_3));
    interval->addWidget(lineEdit_3);
    interval->addWidget(label(box, tr("分钟")));
    interval->addStretch();
    page->addStretch();
    connect(checkBox, &QAbstractButton::toggled, lineEdit_3, &QWidget::setEnabled);
    connect(lineEdit_3, &QLineEdit::textEdited, this, &OvBackupSetting::onIntervalEdited);
}

void OvBackupSetting::loadParam(const QVariantMap &settings, int role, bool isLocal)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    checkBox->setChecked(plain(settings.value(QStringLiteral("AutoBackup"))).toBool());
    const QVariant interval = plain(settings.value(QStringLiteral("AutoBackupInterval")));
    lineEdit_3->setText(interval.isValid() ? interval.toString() : QString());
    lineEdit_3->setEnabled(checkBox->isChecked());
}

void OvBackupSetting::onIntervalEdited(const QString &text)
{
    if (text.toInt() <= 0)
        lineEdit_3->clear();
}

void OvBackupSetting::getParam(void *result)
{
    auto &settings = *static_cast<QVariantMap *>(result);
    putIfChanged(settings, m_settings, QStringLiteral("AutoBackup"), checkBox->isChecked());
    const int minutes = lineEdit_3->text().toInt();
    if (minutes != plain(m_settings.value(QStringLiteral("AutoBackupInterval"))).toInt())
        settings.insert(QStringLiteral("AutoBackupInterval"), minutes > 0 ? minutes : fallbackMinutes);
}
