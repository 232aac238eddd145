// The panel's operations on its tabs and on the folders of a page, and the
// replacement of the file behind an item once every station is idle.
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "ui/medialibrary/OvGroupNaviItem.h"
#include "ui/medialibrary/OvGroupNaviWidget.h"
#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidgetUi.h"
#include "ui/medialibrary/OvTabContainerWidget.h"

#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "shell/OvRequestWaits.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"

#include <QApplication>
#include "dialogs/OvFileChooser.h"
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMediaLibWidget)

namespace {
constexpr int tabNameLimit = 100;
constexpr int switchIdleRequest = 10006;
// The main window's status-bar text.
constexpr int statusTextMessage = 13002;
constexpr quint64 replaceableKinds = 0xA047;
} // namespace

QString OvMediaLibWidget::freeTabName(int first)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    for (int n = qMax(first, 0); n < tabNameLimit; ++n) {
        const QString name = QStringLiteral("标签") + QString::number(n);
        bool taken = false;
        if (library)
            for (OvMediaGroup *group : library->topGroups())
                taken = taken || group->name() == name;
        if (!taken)
            return name;
    }
    return QString();
}

bool OvMediaLibWidget::menufun_addGroup()
{
    const QString name = freeTabName(ui->groupNavi->tabs().size());
    if (name.isEmpty()) {
        OvTipDlg::information(this, tr("添加标签"), tr("没有可用的标签名称：标签%1到标签99都已使用。").arg(ui->groupNavi->tabs().size()),
                              OvFrameDialog::Ok, OvFrameDialog::Ok);
        return true;
    }
    OvUserCallerImpl::instance()->addMediaGroup(createGuid(), name, userGroupType, QString(), -1, false, true);
    return true;
}

// An empty tab goes through the delete-group command, so that every station
// drops it; its page goes when the library reports the removal.
bool OvMediaLibWidget::menufun_deleteGroup()
{
    if (!m_currentGroup || m_currentGroup->groupType() == preplanGroupType)
        return false;
    if (!m_currentGroup->children().isEmpty()) {
        OvTipDlg::warning(this, tr("删除标签"), tr("标签下存在素材，无法删除!"), OvFrameDialog::Ok, OvFrameDialog::Ok);
        return false;
    }
    OvUserCallerImpl::instance()->deleteMediaGroup(m_currentGroup->safeId());
    return true;
}

bool OvMediaLibWidget::menufun_renameGroup()
{
    if (OvGroupNaviItem *row = ui->groupNavi->currentTab())
        row->beginRename();
    return true;
}

bool OvMediaLibWidget::menufun_addSubTreeNode()
{
    OvTabContainerWidget *page = currentTabContainer();
    if (!page || !(m_acceptedMediaTypes & folderMediaKinds) || !page->container(OvTabContainerWidget::ListView))
        return false;
    return page->addSubFolder() != nullptr;
}

bool OvMediaLibWidget::menufun_insertTreeNode()
{
    if (OvTabContainerWidget *page = currentTabContainer())
        page->insertFolder();
    return false;
}

// This station, then the peers, must be idle (no switch running) before a
// file is replaced on all of them. The waits turn events, so the window
// goes on painting; a station that does not answer stops the replacement.
bool OvMediaLibWidget::waitForIdleStations()
{
    // The status bar and the pointer tell why clicks wait meanwhile.
    OvMsgEngine::instance()->sendMessage(statusTextMessage, tr("素材替换：等待各站点空闲…"), false);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    QString late;
    QStringList latePeers;
    // The peers are the ones related as the replacement begins: one that
    // goes away while this station or the others are waited for is no
    // longer related, but it never answered either.
    const QStringList peers = OvRequestWaits::peersToAsk(replacePeerGroups, switchIdleRequest);
    if (OvRequestWaits::queryLocalRequest(switchIdleRequest, replaceLocalWaitMs))
        late = tr("本机");
    else if (OvRequestWaits::queryPeers(peers, switchIdleRequest, {}, replacePeerWaitMs, &latePeers))
        late = latePeers.join(QStringLiteral(", "));
    QApplication::restoreOverrideCursor();
    if (late.isEmpty())
        return true;
    qCWarning(lcMediaLibWidget).noquote() << "Replacement stopped: no idle answer from" << late;
    OvTipDlg::warning(this, tr("素材替换"), tr("站点未应答（%1），素材未替换。").arg(late), OvFrameDialog::Ok,
                      OvFrameDialog::Ok);
    return false;
}

bool OvMediaLibWidget::menufun_replaceMedia()
{
    OvTabContainerWidget *page = currentTabContainer();
    if (!(m_acceptedMediaTypes & replaceableKinds) || !page)
        return true;
    OvMediaItemBase *item = nullptr;
    for (OvMediaDisplayWidget *entry : page->selectedItemWidgets())
        if ((item = dynamic_cast<OvMediaItemBase *>(entry->node())))
            break;
    if (!item)
        return true;
    const int type = item->mediaType();
    const QString itemId = item->safeId();
    const QString current = item->path();
    const QStringList chosen = m_chooser->openFileNames(tr("选择") + OvMediaKinds::mediaTypeName(type),
                                                        OvConfiger::instance()->stringValue(QStringLiteral("LastOpenDir")),
                                                        replacementFilter(type));
    QString path;
    for (const QString &candidate : chosen)
        if (candidate != current) {
            path = candidate;
            break;
        }
    if (path.isEmpty() || !waitForIdleStations())
        return true;
    OvUserCallerImpl::instance()->replaceMedia(itemId, path);
    return true;
}
