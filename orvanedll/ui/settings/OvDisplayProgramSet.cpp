#include "ui/settings/OvDisplayProgramSet.h"

#include "ui/settings/OvCacheFolderRow.h"
#include "ui/settings/OvGlobalSetDecodeSet.h"
#include "ui/settings/OvSettingsForm.h"

#include "ovconfig/OvConfiger.h"
#include "widgets/OvToolButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OvSettingsForm;

namespace {
OvConfiger *store()
{
    return OvConfiger::instance();
}

void putIfStoredDiffers(QVariantMap &settings, const QString &key, const QVariant &value)
{
    putIfChanged(settings, {{key, store()->value(key)}}, key, value);
}
}

OvDisplayProgramSet::OvDisplayProgramSet(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvDisplayProgramSet"));
    buildForm();
    connect(cacheRow->selectButton(), &QPushButton::clicked, this, &OvDisplayProgramSet::selectCachePath);
    connect(cacheRow->clearButton(), &QPushButton::clicked, this, &OvDisplayProgramSet::clearCache);
    fillAdapters();
    chkAutoStart->setChecked(store()->getConfigBool(QStringLiteral("AutoRun")));
    chkEnableHWDecode->setChecked(store()->getConfigBool(QStringLiteral("HWDecode")));
    cacheRow->showStored(store()->stringValue(QStringLiteral("CachePath")));
    lineEdit_displayName->setText(store()->stringValue(QStringLiteral("EquipmentName")));
    chkShowDemandWindow->hide();
    chkShowDemandWindow->setChecked(store()->getConfigBool(QStringLiteral("AioDemandWindowAutoShow")));
}

void OvDisplayProgramSet::buildForm()
{
    auto *page = new QVBoxLayout(this);
    QGroupBox *box = group(page, this, "groupBox", tr("程序"));
    auto *rows = static_cast<QVBoxLayout *>(box->layout());
    lineEdit_displayName = new QLineEdit(tr("设备1"), box);
    lineEdit_displayName->setObjectName(QStringLiteral("lineEdit_displayName"));
    lineEdit_displayName->setFixedWidth(300);
    lineEdit_displayName->setMaxLength(20);
    row(rows, box, {label(box, tr("设备名称"), 90), lineEdit_displayName});
    cmbAdapter = new QComboBox(box);
    cmbAdapter->setObjectName(QStringLiteral("cmbAdapter"));
    cmbAdapter->setFixedWidth(362);
    row(rows, box, {label(box, tr("适配器名"), 90), cmbAdapter, greyNote(box, tr("修改后请重启软件"))});
    cacheRow = new OvCacheFolderRow(box);
    rows->addWidget(cacheRow);
    chkAutoStart = checkButton(box, "chkAutoStart", tr("开机自启动"));
    chkEnableHWDecode = checkButton(box, "chkEnableHWDecode", tr("开启硬解"));
    chkShowDemandWindow = checkButton(box, "chkShowDemandWindow", tr("启动时显示媒体点播窗口"));
    for (OvUILIB::OvToolButton *check : {chkAutoStart, chkEnableHWDecode, chkShowDemandWindow})
        rows->addWidget(check, 0, Qt::AlignLeft);
    page->addStretch();
}

void OvDisplayProgramSet::fillAdapters()
{
    const DecodeInfo info = OvGlobalSetDecodeSet::localInfo();
    for (int i = 0; i < info.adapterCount || info.adapterNames.contains(i); ++i)
        cmbAdapter->addItem(info.adapterNames.value(i));
    if (info.adapterIndex >= 0 && info.adapterIndex < cmbAdapter->count())
        cmbAdapter->setCurrentIndex(info.adapterIndex);
}

QString OvDisplayProgramSet::displayName() const
{
    return lineEdit_displayName->text().trimmed();
}

void OvDisplayProgramSet::getParam(QVariantMap &settings)
{
    putIfStoredDiffers(settings, QStringLiteral("AutoRun"), chkAutoStart->isChecked());
    putIfStoredDiffers(settings, QStringLiteral("EquipmentName"), displayName());
    putIfStoredDiffers(settings, QStringLiteral("HWDecode"), chkEnableHWDecode->isChecked());
    if (cmbAdapter->currentIndex() >= 0)
        putIfStoredDiffers(settings, QStringLiteral("Adapter"), cmbAdapter->currentIndex());
    const QString folder = cacheRow->cachePath(true);
    if (!folder.isEmpty())
        putIfStoredDiffers(settings, QStringLiteral("CachePath"), folder);
    const QString demandKey = QStringLiteral("AioDemandWindowAutoShow");
    if (chkShowDemandWindow->isChecked() != store()->getConfigBool(demandKey))
        store()->setConfigValue(demandKey, chkShowDemandWindow->isChecked());
}

void OvDisplayProgramSet::selectCachePath()
{
    cacheRow->chooseFolder();
}

void OvDisplayProgramSet::clearCache()
{
    cacheRow->clearHere();
}
