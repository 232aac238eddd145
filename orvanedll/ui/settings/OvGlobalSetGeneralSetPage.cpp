#include "ui/settings/OvGlobalSetGeneralSetPage.h"

#include "ui/settings/CacheClearUI.h"
#include "ui/settings/OvCacheFolderRow.h"
#include "ui/settings/OvSettingsForm.h"

#include "shell/OvSDNetwork.h"

#include "datapack/OvDataPack.h"
#include "dialogs/OvTipDlg.h"
#include "logging/OvLogging.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {
constexpr int clearRequest = 11007;
constexpr int requestWaitMs = 10000;

QString quotedNoTip(const QString &word)
{
    return QLatin1Char('"') + word + QLatin1Char('"') + OvGlobalSetGeneralSetPage::tr("不需要确认提醒");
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
    cacheRow = new OvCacheFolderRow(box);
    rows->addWidget(cacheRow);
    lineEditPath = cacheRow->pathEdit();
    btnSelect = cacheRow->selectButton();
    btnClear = cacheRow->clearButton();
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
    cacheRow->showStored(plain(settings.value(QStringLiteral("CachePath"))).toString());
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
    // Another station's folder is chosen on that station (which takes no
    // folder from a peer); it is only shown here and never made here.
    if (!m_isLocal)
        return;
    const QString folder = cacheRow->cachePath(true);
    if (!folder.isEmpty())
        putIfChanged(settings, m_settings, QStringLiteral("CachePath"), folder);
}

void OvGlobalSetGeneralSetPage::selectCachePath()
{
    cacheRow->chooseFolder();
}

void OvGlobalSetGeneralSetPage::clearCache()
{
    if (m_isLocal) {
        cacheRow->clearHere();
        return;
    }
    const int mask = CacheClearUI::ask(this);
    if (mask < 0)
        return;
    OvDataPack pack;
    pack.setValue(QStringLiteral("clearType"), mask);
    if (!OvSDNetwork::isInstalled() ||
        !OvSDNetwork::shared()->sendRequest(m_nodeName, clearRequest, pack, requestWaitMs, [](const QVariant &, bool) {}))
        OvTipDlg::warning(this, tr("清空缓存"), tr("无法连接“%1”，没有清理。").arg(m_nodeName), OvFrameDialog::Ok);
}
