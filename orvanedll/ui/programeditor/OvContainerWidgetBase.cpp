#include "ui/programeditor/OvContainerWidgetBase.h"

#include "ui/programeditor/OvAddPrePlanDlg.h"
#include "ui/programeditor/OvAddProgramDlg.h"

#include "commands/MediaAddGroup.h"
#include "commands/PreplanModifyPrePlanAttr.h"
#include "library/OvPrePlanMediaItem.h"
#include "library/st_PreplanMediaStru.h"
#include "media/OvMediaGroup.h"
#include "programs/OvProgramItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObject.h"

#include <QSet>

namespace {

constexpr int okButton = 0x400;

QSet<QString> folderNames(const OvMediaGroup *root)
{
    QSet<QString> names;
    for (OvMediaGroup *group : root->childGroups(false))
        names.insert(group->name());
    return names;
}

} // namespace

OvContainerWidgetBase::OvContainerWidgetBase(QWidget *parent) : QWidget(parent) {}

OvContainerWidgetBase::~OvContainerWidgetBase() = default;

int OvContainerWidgetBase::dataTypeOfLibrary(const OvMediaGroup *root)
{
    return root && root->groupType() == subProgramLibraryType ? PPDT_SubProgram : PPDT_Program;
}

QString OvContainerWidgetBase::nextFolderName(const OvMediaGroup *root)
{
    if (!root)
        return QString();
    const QString base = root->groupType() == programLibraryType ? tr("节目-文件夹") : tr("子节目-文件夹");
    const QSet<QString> taken = folderNames(root);
    for (int number = 1;; ++number) {
        const QString candidate = base + QString::number(number);
        if (!taken.contains(candidate))
            return candidate;
    }
}

QString OvContainerWidgetBase::newFolderTitle(const OvMediaGroup *root)
{
    return root && root->groupType() == programLibraryType ? tr("新建节目分组") : tr("新建子节目分组");
}

void OvContainerWidgetBase::newFolder()
{
    OvMediaGroup *root = rootGroup();
    if (!root)
        return;
    auto *body = new OvAddProgramDlg;
    body->setLabelText(tr("分组名称 :"));
    body->setName(nextFolderName(root));
    OvFrameDialog dialog(newFolderTitle(root), body, OvFrameDialog::Ok | OvFrameDialog::Cancel, this, false);
    if (dialog.exec(this) != okButton)
        return;
    const QString name = body->name();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(createGuid(), name, root->groupType(),
                                                                     root->safeId(), -1, false, true));
}

OvMediaGroup *OvContainerWidgetBase::makeDefaultFolder(OvMediaGroup *root)
{
    const QString guid = createGuid();
    OvCMD::executeCommand(std::make_shared<CmdImpl::Media::AddGroup>(guid, nextFolderName(root), root->groupType(),
                                                                     root->safeId(), -1, false, true));
    return OvSafeObject::castGet<OvMediaGroup>(guid);
}

OvMediaGroup *OvContainerWidgetBase::saveTargetFolder(OvMediaNode *target)
{
    auto *root = dynamic_cast<OvMediaGroup *>(OvMediaNode::topLevelAncestor(target));
    if (!root)
        return nullptr;
    if (auto *folder = dynamic_cast<OvMediaGroup *>(target); folder && folder != root)
        return folder;
    OvMediaGroup *current = currentFolder();
    if (current && OvMediaNode::topLevelAncestor(current) == root)
        return current;
    const QList<OvMediaGroup *> folders = root->childGroups(false);
    return folders.isEmpty() ? makeDefaultFolder(root) : folders.first();
}

void OvContainerWidgetBase::saveProgramAs(QWidget *parent, OvMediaNode *target, OvProgramItem *program)
{
    auto *root = dynamic_cast<OvMediaGroup *>(OvMediaNode::topLevelAncestor(target));
    if (!root)
        return;
    const bool mainKv = target && target->safeId() == OvMediaGroup::reservedGroupId();
    const int dataType = dataTypeOfLibrary(root);
    auto *body = new OvAddPrePlanDlg;
    body->setLabel(mainKv ? tr("主KV名称 :") : tr("节目名称 :"));
    body->setName(OvPrePlanMediaItem::makePrePlanName(dataType, mainKv, QString()));
    body->setInvokeChoiceVisible(true);
    OvFrameDialog dialog(mainKv ? tr("另存为主KV") : tr("另存为节目"), body, OvFrameDialog::Ok | OvFrameDialog::Cancel,
                         parent, false);
    if (dialog.exec(parent) != okButton)
        return;
    const QString name = body->name();
    const int invokeType = body->insertChosen() ? PPIT_Insert : PPIT_MainProgram;
    OvMediaGroup *folder = saveTargetFolder(target);
    if (!folder)
        return;
    const int createType = mainKv ? PPCT_MainKV : PPCT_PrePlan;
    OvPrePlanMediaItem *made = nullptr;
    if (program) {
        made = OvPrePlanMediaItem::makeFromProgram(program, name, folder, dataType, createType);
        if (made)
            OvCMD::executeCommand(
                std::make_shared<CmdImpl::Preplan::ModifyPrePlanAttr>(made->safeId(), made->name(),
                                                                      QList<st_ProgramFileInfoStru>(), invokeType));
    } else if (OvStageItem *stage = OvStageManager::instance()->currentStage()) {
        OvPrePlanMediaItem::makeFromStage(stage, name, folder, dataType, createType, invokeType, QString());
    }
}
