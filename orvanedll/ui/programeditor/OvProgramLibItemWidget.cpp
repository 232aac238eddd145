#include "ui/programeditor/OvProgramLibItemWidget.h"

#include "ui/programeditor/OvContainerListViewWidget.h"

#include "commands/MediaDeleteGroup.h"
#include "commands/MediaRemove.h"
#include "commands/MediaViscidity.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/PreplanKVShortCutBind.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/E_MediaType.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "safeobject/OvSafeObject.h"
#include "shell/OvShortCutHandler.h"

#include <QHash>

namespace {

template <class Command, class... Args>
void run(Args &&...args)
{
    OvCMD::executeCommand(std::make_shared<Command>(std::forward<Args>(args)...));
}

} // namespace

OvProgramLibItemWidget::OvProgramLibItemWidget(QWidget *page, QWidget *parent) : QFrame(parent), m_page(page) {}

OvProgramLibItemWidget::~OvProgramLibItemWidget() = default;

void OvProgramLibItemWidget::setItem(OvMediaItemBase *item)
{
    m_item = item;
}

void OvProgramLibItemWidget::setGroup(OvMediaGroup *folder)
{
    m_folder = folder;
    m_isFolder = true;
}

QList<OvProgramLibItemWidget *> OvProgramLibItemWidget::selectedItemWidgets() const
{
    return pageSelection();
}

QList<OvProgramLibItemWidget *> OvProgramLibItemWidget::pageSelection() const
{
    OvContainerListViewWidget *owner = page();
    return owner ? owner->selectedItemWidgets() : QList<OvProgramLibItemWidget *>();
}

OvPrePlanMediaItem *OvProgramLibItemWidget::prePlan() const
{
    return qobject_cast<OvPrePlanMediaItem *>(m_item.data());
}

OvContainerListViewWidget *OvProgramLibItemWidget::page() const
{
    return qobject_cast<OvContainerListViewWidget *>(m_page.data());
}

QString OvProgramLibItemWidget::targetGuid() const
{
    if (m_isFolder)
        return m_folder ? m_folder->safeId() : QString();
    return m_item ? m_item->safeId() : QString();
}

QString OvProgramLibItemWidget::itemName() const
{
    return m_item ? m_item->name() : QString();
}

bool OvProgramLibItemWidget::isMainKvGroup(const OvMediaGroup *group)
{
    return group && group->safeId() == OvMediaGroup::reservedGroupId();
}

bool OvProgramLibItemWidget::isOnMainKvSide() const
{
    if (m_isFolder)
        return isMainKvGroup(m_folder);
    return m_item && isMainKvGroup(dynamic_cast<OvMediaGroup *>(m_item->parent()));
}

bool OvProgramLibItemWidget::idIsOnMainKvSide(const QString &id, bool *known)
{
    // castGet answers null for an object of another class without touching
    // the registry, so probing one id as two classes is safe.
    if (auto *group = OvSafeObject::castGet<OvMediaGroup>(id)) {
        if (known)
            *known = true;
        return isMainKvGroup(group);
    }
    if (auto *item = OvSafeObject::castGet<OvMediaItemBase>(id)) {
        if (known)
            *known = true;
        return isMainKvGroup(dynamic_cast<OvMediaGroup *>(item->parent()));
    }
    if (known)
        *known = false;
    return false;
}

void OvProgramLibItemWidget::menuFunc(int id)
{
    switch (id) {
    case DeleteCommand:
        return m_isFolder ? deleteFolder() : deleteSelection();
    case RenameCommand:
        return beginRename();
    case RedKeyCommand:
    case GreenKeyCommand:
    case YellowKeyCommand:
        return bindKvKey(id - RedKeyCommand);
    case NewCopyCommand:
        return newCopy();
    case CutCommand:
        return keepInClipboard(CutMode);
    case CopyCommand:
        return keepInClipboard(CopyMode);
    case PasteCommand:
        return paste();
    case CallTypeCommand:
        return setInvokeType(PPIT_MainProgram);
    case InsertTypeCommand:
        return setInvokeType(PPIT_Insert);
    case UpdateCommand:
        return updateFromStage();
    default:
        return;
    }
}

void OvProgramLibItemWidget::deleteSelection()
{
    if (OvTipDlg::warning(nullptr, tr("删除节目"), tr("是否确定删除节目"), OvFrameDialog::Yes | OvFrameDialog::No,
                          OvFrameDialog::Yes) != OvFrameDialog::Yes)
        return;
    QStringList ids;
    for (OvProgramLibItemWidget *widget : pageSelection())
        if (widget->prePlan())
            ids.append(widget->prePlan()->safeId());
    for (const QString &guid : ids)
        run<CmdImpl::Media::Remove>(guid);
}

void OvProgramLibItemWidget::deleteFolder()
{
    OvMediaGroup *group = m_folder;
    if (!group || group->isReservedGroup() || !group->parent() || group->parent()->childCount() <= 2)
        return;
    if (!group->isEmpty()) {
        const bool programs = group->groupType() == OvContainerWidgetBase::programLibraryType;
        const QString title = programs ? tr("删除节目分组") : tr("删除子节目分组");
        const QString text = programs ? tr("删除该分组将同时删除该分组下的节\n目，是否继续删除？")
                                      : tr("删除该分组将同时删除该分组下的\n子节目，是否继续删除？");
        if (OvTipDlg::warning(nullptr, title, text, OvFrameDialog::Yes | OvFrameDialog::No, OvFrameDialog::Yes) !=
            OvFrameDialog::Yes)
            return;
    }
    const QString folderGuid = group->safeId();
    bool keptOther = false;
    QStringList prePlans;
    for (OvMediaNode *child : group->children()) {
        if (auto *item = qobject_cast<OvPrePlanMediaItem *>(child))
            prePlans.append(item->safeId());
        else
            keptOther = true;
    }
    for (const QString &guid : prePlans)
        run<CmdImpl::Media::Remove>(guid);
    if (!keptOther)
        run<CmdImpl::Media::DeleteGroup>(folderGuid);
}

void OvProgramLibItemWidget::bindKvKey(int key)
{
    if (OvPrePlanMediaItem *item = prePlan())
        run<CmdImpl::Preplan::KVShortCutBind>(item, key);
}

void OvProgramLibItemWidget::newCopy()
{
    OvPrePlanMediaItem *item = prePlan();
    auto *group = item ? dynamic_cast<OvMediaGroup *>(item->parent()) : nullptr;
    if (!group)
        return;
    // The paste command's copy: a new name "<name>副本-<n>", new ids, no
    // clone source, and every station makes the same copy.
    run<CmdImpl::Media::Viscidity>(int(CopyMode), QStringList{item->safeId()}, group->safeId());
}

void OvProgramLibItemWidget::keepInClipboard(int mode)
{
    OvContainerListViewWidget *owner = page();
    if (!owner)
        return;
    QStringList ids;
    for (OvProgramLibItemWidget *widget : pageSelection()) {
        if (widget->isFolderWidget() && isMainKvGroup(widget->folder()))
            continue;
        const QString guid = widget->targetGuid();
        if (!guid.isEmpty())
            ids.append(guid);
    }
    if (!ids.isEmpty())
        owner->setClipboard(mode, ids);
}

void OvProgramLibItemWidget::paste()
{
    OvContainerListViewWidget *owner = page();
    const QString target = targetGuid();
    if (!owner || target.isEmpty())
        return;
    const bool targetOnKvSide = isOnMainKvSide();
    const QMap<int, QStringList> clipboard = owner->clipboard();
    for (auto entry = clipboard.cbegin(); entry != clipboard.cend(); ++entry) {
        QStringList kept;
        for (const QString &id : entry.value()) {
            bool known = false;
            const bool kvSide = idIsOnMainKvSide(id, &known);
            if (known && kvSide == targetOnKvSide)
                kept.append(id);
        }
        run<CmdImpl::Media::Viscidity>(entry.key(), kept, target);
        owner->clearClipboard();
    }
}

void OvProgramLibItemWidget::setInvokeType(int invokeType)
{
    if (OvPrePlanMediaItem *item = prePlan())
        run<CmdImpl::Preplan::ModifyPrePlanAttr>(item->safeId(), item->name(), QList<st_ProgramFileInfoStru>(),
                                                 invokeType);
}

void OvProgramLibItemWidget::updateFromStage()
{
    OvPrePlanMediaItem *item = prePlan();
    OvStageItem *stage = OvStageManager::instance()->currentStage();
    if (item && stage)
        if (auto *caller = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared()))
            caller->updatePreplanFromStage(item->safeId(), stage->safeId(), item->createType());
}

void OvProgramLibItemWidget::setPageEnterEnabled(bool enabled)
{
    OvContainerListViewWidget *owner = page();
    if (owner && owner->shortcutHandler())
        owner->shortcutHandler()->setShortcutEnabled(QStringLiteral("Enter"), enabled);
}
