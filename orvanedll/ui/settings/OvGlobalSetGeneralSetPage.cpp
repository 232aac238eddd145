#include "ui/settings/OvGlobalSetGeneralSetPage.h"

#include "ui/settings/CacheClearUI.h"
#include "ui/settings/OvSettingsForm.h"

#include "shell/OvSDNetwork.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "md5cache/OvMD5CacheManager.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {
const QString mediaCacheEnd = QStringLiteral("/MediaCache");
constexpr int clearRequest = 11007;
constexpr int requestWaitMs = 10000;

QString quotedNoTip(const QString &word)
{
    return QLatin1Char('"') + word + QLatin1Char('"') + OvGlobalSetGeneralSetPage::tr("不需要确认提醒");
}

QPushButton *plainButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 3px; background: #505566; color: white;"
                                         " padding: 2px 10px; } QPushButton:pressed { background: rgb(22, 102, 201); }"));
    return button;
}
}

OvGlobalSetGeneralSetPage::OvGlobalSetGeneralSetPage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvGlobalSetGeneralSetPage"));
    resize(751, 629);
    buildForm();
    connect(btnSelect, &QPushButton::clicked, this, &OvGlobalSetGeneralSetPage::selectCachePath);
    connect(btnClear, &QPushButton::clicked, this, &OvGlobalSetGeneralSetPage::clearCache);
}

void OvGlobalSetGeneralSetPage::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = group(page, this, "groupBox_2", tr("常规设置"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    QHBoxLayout *title = row(rows, box, "frame_title");
    frame_title = static_cast<QFrame *>(title->parentWidget());
    title->addWidget(label(box, tr("输出标语"), 90));
    lineEdit_output = new QLineEdit(box);
    lineEdit_output->setObjectName(QStringLiteral("lineEdit_output"));
    lineEdit_output->setFixedWidth(360);
    title->addWidget(lineEdit_output);
    title->addStretch();
    QHBoxLayout *path = row(rows, box, "frame_cachePath");
    path->addWidget(label(box, tr("缓存路径"), 90));
    lineEditPath = new QLineEdit(box);
    lineEditPath->setObjectName(QStringLiteral("lineEditPath"));
    lineEditPath->setFixedWidth(360);
    lineEditPath->setReadOnly(true);
    path->addWidget(lineEditPath);
    btnSelect = plainButton(box, "btnSelect", tr("选择"));
    btnSelect->setFixedSize(60, 21);
    btnClear = plainButton(box, "btnClear", tr("清空缓存"));
    path->addWidget(btnSelect);
    path->addWidget(btnClear);
    path->addStretch();
    QHBoxLayout *effect = row(rows, box, "frame_7");
    frame_7 = static_cast<QFrame *>(effect->parentWidget());
    effect->addWidget(label(box, tr("淡入淡出时长"), 90));
    spinBoxEffectTime = new QDoubleSpinBox(box);
    spinBoxEffectTime->setObjectName(QStringLiteral("spinBoxEffectTime"));
    spinBoxEffectTime->setDecimals(1);
    spinBoxEffectTime->setRange(0.0, 10.0);
    spinBoxEffectTime->setSingleStep(0.1);
    effect->addWidget(spinBoxEffectTime);
    effect->addWidget(label(box, tr("秒")));
    effect->addStretch();
    chkBlackForbidEdit = checkButton(box, "chkBlackForbidEdit", tr("黑屏时禁止编辑"));
    chkReplaceCopyPlayMode = checkButton(box, "chkReplaceCopyPlayMode", tr("替换素材时继承播放模式和结束模式"));
    chNokSavePrePlanConfirmationTip = checkButton(box, "chNokSavePrePlanConfirmationTip", quotedNoTip(tr("保存预案")));
    chkNoUpdatePrePlanConfirmationTip = checkButton(box, "chkNoUpdatePrePlanConfirmationTip", quotedNoTip(tr("更新预案")));
    chkNeverNotifyBatchMake = checkButton(box, "chkNeverNotifyBatchMake", quotedNoTip(tr("批量生成预案")));
    chkAutoCachePreplan = checkButton(box, "chkAutoCachePreplan", tr("自动缓存预案"));
    for (OvUILIB::OvToolButton *check : {chkBlackForbidEdit, chkReplaceCopyPlayMode, chNokSavePrePlanConfirmationTip,
                                chkNoUpdatePrePlanConfirmationTip, chkNeverNotifyBatchMake, chkAutoCachePreplan})
        rows->addWidget(check, 0, Qt::AlignLeft);
    page->addStretch();
}

void OvGlobalSetGeneralSetPage::loadParam(const QVariantMap &settings, int role, bool isLocal, const QString &nodeName)
{
    m_settings = settings;
    m_role = role;
    m_isLocal = isLocal;
    m_nodeName = nodeName;
    const auto flag = [&settings](const char *key) { return plain(settings.value(QLatin1String(key))).toBool(); };
    chkBlackForbidEdit->setChecked(flag("BlackForbidEdit"));
    chkAutoCachePreplan->setChecked(flag("AutoCachePreplan"));
    chkReplaceCopyPlayMode->setChecked(flag("ReplaceCopyPlayModeEndMode"));
    chNokSavePrePlanConfirmationTip->setChecked(flag("NoSavePrePlanConfirmationTip"));
    chkNoUpdatePrePlanConfirmationTip->setChecked(flag("NoUpdatePrePlanConfirmationTip"));
    chkNeverNotifyBatchMake->setChecked(flag("neverNotifyBatchMakePreplan"));
    lineEdit_output->setMaxLength(50);
    lineEdit_output->setText(plain(settings.value(QStringLiteral("OutputSlogan"))).toString());
    spinBoxEffectTime->blockSignals(true);
    spinBoxEffectTime->setValue(plain(settings.value(QStringLiteral("SwitchEffLen"))).toInt() / 1000.0);
    spinBoxEffectTime->blockSignals(false);
    // Rounding to a tenth must not change a stored length nobody edited.
    m_effectEdited = false;
    connect(spinBoxEffectTime, qOverload<double>(&QDoubleSpinBox::valueChanged), this,
            [this] { m_effectEdited = true; }, Qt::UniqueConnection);
    QString path = plain(settings.value(QStringLiteral("CachePath"))).toString();
    lineEditPath->setText(path.remove(mediaCacheEnd, Qt::CaseInsensitive));
    chkAutoCachePreplan->hide();
    if (role == displayRole) {
        for (QWidget *hidden : std::initializer_list<QWidget *>{
                 frame_title, frame_7, lineEdit_output, spinBoxEffectTime, chkBlackForbidEdit, chkReplaceCopyPlayMode, chNokSavePrePlanConfirmationTip,
                 chkNoUpdatePrePlanConfirmationTip, chkNeverNotifyBatchMake})
            hidden->hide();
    }
    if (!isLocal && role != slaveRole) {
        spinBoxEffectTime->setEnabled(false);
        lineEdit_output->setEnabled(false);
    }
    if (!isLocal) {
        btnSelect->setEnabled(false);
        btnSelect->setToolTip(tr("另一台设备的缓存路径只能在该设备上选择"));
    }
}

void OvGlobalSetGeneralSetPage::getParam(QVariantMap &settings)
{
    putIfChanged(settings, m_settings, QStringLiteral("OutputSlogan"), lineEdit_output->text().trimmed());
    putIfChanged(settings, m_settings, QStringLiteral("BlackForbidEdit"), chkBlackForbidEdit->isChecked());
    if (m_effectEdited)
        putIfChanged(settings, m_settings, QStringLiteral("SwitchEffLen"),
                     int(spinBoxEffectTime->value() * 1000.0 + 0.5));
    putIfChanged(settings, m_settings, QStringLiteral("AutoCachePreplan"), chkAutoCachePreplan->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("NoSavePrePlanConfirmationTip"),
                 chNokSavePrePlanConfirmationTip->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("NoUpdatePrePlanConfirmationTip"),
                 chkNoUpdatePrePlanConfirmationTip->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("neverNotifyBatchMakePreplan"), chkNeverNotifyBatchMake->isChecked());
    putIfChanged(settings, m_settings, QStringLiteral("ReplaceCopyPlayModeEndMode"), chkReplaceCopyPlayMode->isChecked());
    const QString shown = lineEditPath->text().replace(QLatin1Char('\\'), QLatin1Char('/'));
    // An empty folder stays unset: an empty path is not a cache folder.
    if (shown.isEmpty())
        return;
    const QString folder = shown + mediaCacheEnd;
    // Another station's folder is made by that station when it takes it.
    if (m_isLocal && !QDir(folder).exists() && !QDir().mkpath(folder))
        qCWarning(lcOrvane).noquote() << "The media cache folder" << folder << "could not be made";
    putIfChanged(settings, m_settings, QStringLiteral("CachePath"), folder);
}

void OvGlobalSetGeneralSetPage::selectCachePath()
{
    const QString start = OvConfiger::instance()->stringValue(QStringLiteral("CachePath"));
    const QString chosen = QFileDialog::getExistingDirectory(this, tr("选择文件夹"), start,
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (!chosen.isEmpty())
        lineEditPath->setText(chosen);
}

void OvGlobalSetGeneralSetPage::clearCache()
{
    const int mask = CacheClearUI::ask(this);
    if (mask < 0)
        return;
    if (m_isLocal) {
        const QString shown = lineEditPath->text().replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (!OvMD5CacheManager::instance()->clearCache(mask, shown.isEmpty() ? QString() : shown + mediaCacheEnd))
            OvTipDlg::warning(this, tr("清空缓存"), tr("“%1”不是缓存文件夹，没有清理。").arg(shown), OvFrameDialog::Ok);
        return;
    }
    OvDataPack pack;
    pack.setValue(QStringLiteral("clearType"), mask);
    if (!OvSDNetwork::isInstalled() ||
        !OvSDNetwork::shared()->sendRequest(m_nodeName, clearRequest, pack, requestWaitMs, [](const QVariant &, bool) {}))
        OvTipDlg::warning(this, tr("清空缓存"), tr("无法连接“%1”，没有清理。").arg(m_nodeName), OvFrameDialog::Ok);
}
