#include "ui/medialibrary/OvMediaContainerBase.h"

#include "ui/medialibrary/OvMediaDisplayWidget.h"
#include "ui/medialibrary/OvMediaLibWidget.h"

#include "commands/MediaAddFile.h"
#include "commands/OvUserCallerImpl.h"
#include "library/OvMediaKinds.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "media/OvMediaNode.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "menus/OvMenuManager.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {


bool typeIsOrdinaryLibrary(int groupType)
{
    return (groupType & ~OvMediaContainerBase::specialGroupTypes) != 0;
}

bool askToImportFirst(QWidget *parent)
{
    const QString text = OvMediaContainerBase::tr("文件夹中的文件超过 %1 个，是否只导入前 %1 个?")
                             .arg(OvMediaLibWidget::walkEntryLimit);
    return OvTipDlg::question(parent, OvMediaContainerBase::tr("导入文件"), text) == OvFrameDialog::Yes;
}

} // namespace

bool OvMediaContainerBase::isAlive(const OvMediaNode *node)
{
    return node && OvSafeObjectRegistry::instance()->isAlive(node);
}

OvMediaContainerBase::OvMediaContainerBase(QWidget *parent) : QWidget(parent)
{
    setAcceptDrops(true);
}

OvMediaContainerBase::~OvMediaContainerBase() = default;

OvMediaGroup *OvMediaContainerBase::group() const
{
    return m_group;
}

QList<OvMediaDisplayWidget *> OvMediaContainerBase::selectedNodes() const
{
    return m_selection;
}

OvMediaDisplayWidget *OvMediaContainerBase::firstSelectedRow() const
{
    return m_selection.value(0);
}

QList<OvMediaDisplayWidget *> OvMediaContainerBase::shownEntries() const
{
    return m_shown;
}

void OvMediaContainerBase::setShownGroup(OvMediaGroup *group, ItemFilter filter)
{
    m_group = group;
    m_filter = std::move(filter);
}

bool OvMediaContainerBase::menuVisibled(int commandId) const
{
    if (!m_group)
        return false;
    const int type = m_group->groupType();
    switch (commandId) {
    case 1395:
        return type == 2;
    case 4129: case 4130: case 4131: case 4132:
        // Zoom levels are the thumbnail grid's; it answers for itself.
        return false;
    case 1437: case 1440:
        return type == 8;
    case 1439: case 1384:
        return false;
    default:
        return typeIsOrdinaryLibrary(type);
    }
}

void OvMediaContainerBase::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_group || m_group->groupType() == ToolsGroup || m_group->groupType() == EffectsGroup)
        return;
    OvDynamicMenu *menu = OvMenuManager::instance()->createMediaSourceLibMenu(
        {}, [this](int id) { return menuVisibled(id); },
        [this](int id) { return m_menuChecked ? m_menuChecked(id) : false; },
        [this](int id) { if (m_menuExec) m_menuExec(id); });
    if (!menu)
        return;
    menu->execAt(event->globalPos());
    delete menu;
}

bool OvMediaContainerBase::acceptsDrag(const QStringList &formats, bool hasUrls) const
{
    if (!m_group || m_group->groupType() == W6Group)
        return false;
    const int type = m_group->groupType();
    const bool takesMedia = type != ToolsGroup && type != EffectsGroup;
    const bool holdsPreplans = (m_group->acceptedTypes() & preplanKind) != 0;
    for (const QString &format : formats) {
        const bool media = format.contains(QLatin1String("ovmedia")) && !format.contains(QLatin1String("effect"))
                           && !format.contains(QLatin1String("entrance"));
        if (!takesMedia || !(media || format.contains(QLatin1String("ovnode"))))
            continue;
        if (format.contains(QLatin1String("preplan")) == holdsPreplans)
            return true;
    }
    return typeIsOrdinaryLibrary(type) && hasUrls;
}

void OvMediaContainerBase::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (acceptsDrag(data->formats(), data->hasFormat(QStringLiteral("text/uri-list"))))
        event->acceptProposedAction();
    else
        event->ignore();
}

QStringList OvMediaContainerBase::importPaths(const QList<QUrl> &urls, bool *cut)
{
    QStringList paths;
    bool anyCut = false;
    const QStringList filters = OvMediaKinds::supportedFileFilters();
    for (const QUrl &url : urls) {
        if (!url.isLocalFile())
            continue;
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir()) {
            // A link to a folder is not followed: it may lead anywhere.
            if (info.isSymLink())
                continue;
            bool folderCut = false;
            OvMediaLibWidget::resolverDir(path, filters, paths, &folderCut);
            anyCut = anyCut || folderCut;
        } else if (info.isFile()) {
            paths.append(path);
        }
        if (paths.size() >= OvMediaLibWidget::walkEntryLimit) {
            anyCut = anyCut || paths.size() > OvMediaLibWidget::walkEntryLimit;
            paths = paths.mid(0, OvMediaLibWidget::walkEntryLimit);
            break;
        }
    }
    if (cut)
        *cut = anyCut;
    return paths;
}

QList<OvMediaItemBase *> OvMediaContainerBase::importFiles(const QStringList &paths)
{
    if (!m_group || paths.isEmpty())
        return {};
    QStringList ids;
    for (int i = 0; i < paths.size(); ++i)
        ids.append(createGuid());
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddFile>(m_group->safeId(), paths, ids, -1));
    // The add-file command itself announces what it added (bus 1612), so
    // the panel turns to the new items once, not twice.
    QList<OvMediaItemBase *> added;
    for (const QString &id : ids)
        if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(id))
            added.append(item);
    return added;
}

void OvMediaContainerBase::dropEvent(QDropEvent *event)
{
    if (!m_group)
        return;
    bool cut = false;
    const QStringList paths = importPaths(event->mimeData()->urls(), &cut);
    if (cut && !askToImportFirst(this))
        return;
    importFiles(paths);
}

void OvMediaContainerBase::importFolder(const QString &path)
{
    if (OvMediaGroup *target = targetGroup())
        OvUserCallerImpl::instance()->importFolder(path, target->safeId());
}
