#include "ui/settings/OvGlobalSettingNewDlg.h"

#include "ui/settings/OvBackupSetting.h"
#include "ui/settings/OvGlobalCloudPlatformSet.h"
#include "ui/settings/OvGlobalExternalControlSet.h"
#include "ui/settings/OvGlobalOfficeSet.h"
#include "ui/settings/OvGlobalProgramSet.h"
#include "ui/settings/OvGlobalSetDecodeSet.h"
#include "ui/settings/OvGlobalSetGeneralSetPage.h"
#include "ui/settings/OvGlobalTimeCodeSet.h"
#include "ui/settings/OvGlobalUserManageSet.h"
#include "ui/settings/OvSettingsForm.h"

#include "shell/OvSDNetwork.h"

#include "ovconfig/OvConfiger.h"

#include <QFrame>
#include <QListWidget>
#include <QStackedWidget>

OvGlobalSettingNewDlg::OvGlobalSettingNewDlg() : OvDialogContentBase(nullptr)
{
    setObjectName(QStringLiteral("OvGlobalSettingNewDlg"));
    resize(836, 528);
    OvSettingsForm::pageListForm(this, -1, &listWidget, &stackedWidget);
}

void OvGlobalSettingNewDlg::loadSettings()
{
    m_nodeName.clear();
    m_role = OvSDNetwork::isInstalled() ? OvSDNetwork::shared()->localRole() : 0;
    m_isLocal = true;
    OvConfiger *store = OvConfiger::instance();
    for (const QString &key : store->getLocalConfigKey())
        m_settings.insert(key, OvSettingsForm::plain(store->value(key)));
    loadPages();
}

void OvGlobalSettingNewDlg::loadRemoteSettings(const QVariantMap &settings, int role, const QString &nodeName)
{
    m_settings.clear();
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        m_settings.insert(it.key(), OvSettingsForm::plain(it.value()));
    m_role = role;
    m_nodeName = nodeName;
    m_isLocal = false;
    loadPages();
}

void OvGlobalSettingNewDlg::loadPages()
{
    buildPages();
    m_general->loadParam(m_settings, m_role, m_isLocal, m_nodeName);
    m_decode->loadParam(m_settings, m_role, m_isLocal, m_nodeName);
    m_backup->loadParam(m_settings, m_role, m_isLocal);
    m_office->loadParam(m_settings, m_role, m_isLocal);
    m_program->loadParam(m_settings, m_role, m_isLocal);
    m_timeCode->loadParam(m_settings, m_role, m_isLocal);
    m_users->loadParam(m_settings, m_role, m_isLocal);
    m_externalControl->loadParam(m_settings);
    if (!m_isLocal) {
        // Devices are opened where they are plugged in.
        m_timeCode->setEnabled(false);
        m_timeCode->setToolTip(tr("时间码设备只能在该设备上设置"));
        m_users->setEnabled(false);
        m_users->setToolTip(tr("远程控制用户只能在该设备上管理"));
        m_office->setEnabled(false);
        m_cloud->setEnabled(false);
        m_cloud->setToolTip(tr("云平台只能在该设备上设置"));
    }
}

int OvGlobalSettingNewDlg::addPage(QWidget *page, const QString &title)
{
    const int index = stackedWidget->addWidget(page);
    m_pageTable.insert(title, index);
    return index;
}

void OvGlobalSettingNewDlg::buildPages()
{
    listWidget->setDragDropMode(QAbstractItemView::NoDragDrop);
    listWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    listWidget->setFocusPolicy(Qt::StrongFocus);
    listWidget->setFrameShape(QFrame::NoFrame);
    listWidget->setAutoScroll(true);
    listWidget->setAutoScrollMargin(16);
    const QString general = tr("常规设置"), decode = tr("编/解码"), backup = tr("自动备份"), office = tr("Office设置"),
                  program = tr("程序设置"), timeCode = tr("时间码"), users = tr("用户管理"), cloud = tr("云平台"),
                  externalControl = tr("外部控制");
    listWidget->addItems({general, decode, office, program});
    if (m_role != displayRole) {
        listWidget->addItems({backup, timeCode, users, cloud, externalControl});
    }
    addPage(m_general = new OvGlobalSetGeneralSetPage(stackedWidget), general);
    addPage(m_decode = new OvGlobalSetDecodeSet(stackedWidget), decode);
    addPage(m_backup = new OvBackupSetting(stackedWidget), backup);
    addPage(m_office = new OvGlobalOfficeSet(stackedWidget), office);
    addPage(m_program = new OvGlobalProgramSet(stackedWidget), program);
    addPage(m_timeCode = new OvGlobalTimeCodeSet(stackedWidget), timeCode);
    addPage(m_users = new OvGlobalUserManageSet(stackedWidget), users);
    addPage(m_cloud = new OvGlobalCloudPlatformSet(stackedWidget), cloud);
    addPage(m_externalControl = new OvGlobalExternalControlSet(stackedWidget), externalControl);
    stackedWidget->setCurrentIndex(0);
    listWidget->setCurrentRow(0);
    connect(listWidget, &QListWidget::itemSelectionChanged, this, &OvGlobalSettingNewDlg::onSelectPageChanged);
}

void OvGlobalSettingNewDlg::setCurPage(int row)
{
    listWidget->setCurrentRow(row);
}

void OvGlobalSettingNewDlg::onSelectPageChanged()
{
    const QListWidgetItem *item = listWidget->currentItem();
    stackedWidget->setCurrentIndex(item ? m_pageTable.value(item->text(), 0) : 0);
}

void OvGlobalSettingNewDlg::getParam(void *result)
{
    if (!m_general)
        return;
    auto &settings = *static_cast<QVariantMap *>(result);
    m_general->getParam(settings);
    m_decode->getParam(settings);
    m_office->getParam(settings);
    m_program->getParam(settings);
    if (m_role != displayRole) {
        m_backup->getParam(&settings);
        m_timeCode->getParam(settings);
        m_externalControl->getParam(settings);
    }
    if (m_isLocal)
        m_users->getParam(settings);
    // The cloud page shows this station's platform identity only.
    if (m_isLocal)
        m_cloud->getParam(settings);
}

std::optional<QString> OvGlobalSettingNewDlg::newPassword() const
{
    return m_program && m_isLocal ? m_program->newPassword() : std::nullopt;
}
