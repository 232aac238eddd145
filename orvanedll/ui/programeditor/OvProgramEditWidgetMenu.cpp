// The canvas context menu ("StageEdit"): which entries it shows, enables
// and checks for the rect under the cursor, and what each entry does. The
// same command function serves the editing area's shortcuts and the menu
// commands nobody else took (bus 1006).
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditShared.h"

#include "ui/plan/OvUpdatePrePlanWidget.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/CanvasSetPreviewMode.h"
#include "commands/OvUserCallerImpl.h"
#include "commands/ProgramFileChangeRenderRect.h"
#include "displays/OvMonitorItem.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvStageItem.h"

#include "command/OvCommandManager.h"
#include "dialogs/OvTipDlg.h"
#include "menus/OvMenuManager.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"
#include "widgets/OvToolButton.h"

#include <QCursor>
#include <QLoggingCategory>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcProgramEditor)

namespace {

using namespace OvProgramEdit;

constexpr int canvasExtentWidth = 49920;
constexpr int canvasExtentHeight = 27904;
constexpr qint64 keepAspectFlag = 32;
constexpr qint64 mainFileFlag = 0x8000000000000LL;
enum MenuMessage { MenuOpenProperties = 1001, MenuOpenSettings = 1003, MenuProgramChanged = 1018,
                   MenuRectReset = 1274, MenuMediaShown = 1612 };
constexpr int rectResetWhat = 512;

// Entries of an empty canvas and of a locked editing area.
const QList<int> &emptyCanvasEntries()
{
    static const QList<int> ids = {1026, 1399, 1400, 1406, 1422, 1427, 1594};
    return ids;
}
const QList<int> &lockedEntries()
{
    static const QList<int> ids = {1399, 1422, 1427};
    return ids;
}
bool hiddenWhenSeveral(int id)
{
    return (id >= 1544 && id <= 1549) || id == 1587 || id == 1595 || (id >= 1597 && id <= 1600);
}

bool fileTrait(const OvProgramFileItem *file, int bit)
{
    return (OvMediaKinds::typeTraits(int(file->mediaType())) >> bit) & 1;
}
bool inW6Program(const OvProgramFileItem *file)
{
    return file->program() && file->program()->isW6();
}
bool insideExtent(const PointRect &rect)
{
    for (const DPOINT &corner : rect.pt)
        if (corner.x < 0 || corner.y < 0 || corner.x > canvasExtentWidth || corner.y > canvasExtentHeight)
            return false;
    return true;
}

} // namespace

OvDynamicMenu *OvProgramEditWidget::createCanvasMenu()
{
    return OvMenuManager::instance()->createStageEditMenu([this](int id) { return menuEnabled(id); },
                                                          [this](int id) { return menuVisibled(id); },
                                                          [this](int id) { return menuChecked(id); },
                                                          [this](int id) { menuFunc(id); });
}

QWidget *OvProgramEditWidget::createEditMenu()
{
    return createCanvasMenu();
}

// The rect under the cursor while it is over the editor, else the current one.
OvRenderRectBase *OvProgramEditWidget::contextRect() const
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return nullptr;
    if (editor->rect().contains(editor->mapFromGlobal(QCursor::pos())))
        return editor->rectUnderCursor({});
    return m_currentRect;
}

bool OvProgramEditWidget::cursorOnEmptyCanvas() const
{
    OvRenderEditWidget *editor = renderEditWidget();
    return editor && editor->rect().contains(editor->mapFromGlobal(QCursor::pos())) && !editor->rectUnderCursor({});
}

bool OvProgramEditWidget::menuVisibled(int id) const
{
    if (m_locked)
        return lockedEntries().contains(id);
    if (cursorOnEmptyCanvas())
        return emptyCanvasEntries().contains(id);
    OvRenderEditWidget *editor = renderEditWidget();
    const int selected = editor ? editor->countSelectedRects({}) : 0;
    if (selected > 1 && hiddenWhenSeveral(id))
        return false;
    OvRenderRectBase *rect = contextRect();
    OvProgramFileItem *file = fileOf(rect);
    const bool oneLocked = selected == 1 && file && file->isLocked();
    const bool open = file && !file->isLocked();
    const unsigned long type = file ? file->mediaType() : 0;
    switch (id) {
    case 1026: case 1399: case 1400: case 1422: case 1427:
        return true;
    case 1541:
        return file && !oneLocked;
    case 1542:
        return file && !inW6Program(file) && selected == 1;
    case 1544:
        return rect != nullptr;
    case 1545: {
        OvMonitorItem *output = outputOf(rect);
        return (open && !inW6Program(file) && type != AudioType) || (output && !output->isLocked());
    }
    case 1546: case 1587: case 1588: case 1589: case 1590: case 1591:
        return open && type != AudioType;
    case 1547:
        return open && fileTrait(file, 4);
    case 1548:
        return open && fileTrait(file, 5);
    case 1553:
        return open;
    case 1555:
        return open && type != PlayListType;
    case 1556:
        return open && !(type & 0x69FCBAFCul);
    case 1594:
        if (file)
            return !oneLocked;
        return !(selected == 1 && editor && editor->isCursorOverRect(m_currentRect));
    case 1595:
        return file && fileTrait(file, 3);
    case 1596:
        return open && fileTrait(file, 2);
    case 1597:
        return open && !(type & 0x202ul);
    case 1598: case 1600:
        return open && !inW6Program(file);
    case 1599:
        return file && (type & 0x800020ul);
    case 1601:
        return setting("DevelopTool") && file && (type & ~DebugToolType);
    default:
        return false;
    }
}

bool OvProgramEditWidget::menuEnabled(int id) const
{
    if (m_locked)
        return lockedEntries().contains(id);
    if (cursorOnEmptyCanvas())
        return emptyCanvasEntries().contains(id);
    if (id == 1597)
        if (OvProgramFileItem *file = fileOf(contextRect()))
            return !file->record().bIndependentPlay;
    return true;
}

bool OvProgramEditWidget::menuChecked(int id) const
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    switch (id) {
    case 1544:
        if (file)
            return file->isLocked();
        if (OvMonitorItem *output = outputOf(m_currentRect))
            return output->isLocked();
        return false;
    case 1548:
        return file && !file->isAudioEnabled();
    case 1551: case 1552: case 1553: case 1554: {
        static const int modes[] = {1, 0, 2, 3};
        return file && file->record().endMode == modes[id - 1551];
    }
    case 1598:
        return file && file->record().keepAspect;
    default:
        return false;
    }
}

bool OvProgramEditWidget::menuFunc(int id)
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    OvUserCallerImpl *caller = facade();
    OvMsgEngine *bus = OvMsgEngine::instance();
    switch (id) {
    case 1026:
        for (OvRenderEditWidget *editor : m_editors)
            editor->onBtnBackToOrigin();
        break;
    case 1031:
        (setting("RealMode") ? m_ui->preModeButton : m_ui->realModeButton)->setChecked(true);
        break;
    case 1033: case 1034: case 1035:
        OvCMD::executeCommand(std::make_shared<CmdImpl::Canvas::SetPreviewMode>(id - 1033));
        break;
    case 1144: case 1145: case 1146: case 1147: case 1148: case 1149:
        for (OvRenderEditWidget *editor : m_editors)
            editor->setZoomFactor(1.0f / float(1 << (id - 1144)));
        break;
    case 1399: case 1421: case 1422: case 1427:
        addPrePlanMedia();
        break;
    case 1400:
        updatePrePlanFromStage();
        break;
    case 1541:
        deleteRects(false);
        break;
    case 1594:
        deleteRects(true);
        break;
    case 1542:
        if (file && file->mediaItem())
            bus->sendMessage(MenuMediaShown, QList<OvMediaItemBase *>{file->mediaItem()}, false);
        break;
    case 1544:
        if (file && caller)
            caller->lockProgramFile(file->guid(), file->isLocked() ? 0 : 1);
        else if (OvMonitorItem *output = outputOf(m_currentRect))
            output->setLocked(!output->isLocked());
        break;
    case 1545:
        resetRotation();
        break;
    case 1546:
        resetScale();
        break;
    case 1547: case 1596:
        if (file && file->mediaItem())
            bus->sendMessage(MenuOpenSettings, static_cast<OvMediaNode *>(file->mediaItem()), true);
        break;
    case 1595:
        if (file && file->mediaItem())
            bus->sendMessage(MenuOpenProperties, static_cast<OvMediaNode *>(file->mediaItem()), true);
        break;
    case 1548:
        if (file && caller)
            caller->setProgramFileMute(file->guid(), file->isAudioEnabled() ? 1 : 0);
        break;
    case 1551: case 1552:
        if (file)
            file->setEndMode(id == 1551 ? 1 : 0, false, false, true);
        break;
    case 1553: case 1554:
        if (file)
            file->setEndMode(id == 1553 ? 2 : 3, false, true, true);
        break;
    case 1588: case 1589: case 1590: case 1591:
        restackCurrent(id);
        break;
    case 1597:
        if (file && caller)
            caller->cloneProgramFile(file->guid());
        break;
    case 1598:
        if (file && caller) {
            st_ProgramFileInfoStru record = file->record();
            record.keepAspect = !record.keepAspect;
            caller->setProgramFileBaseSetting(file->guid(), keepAspectFlag, record, {});
        }
        break;
    case 1599:
        if (file && caller)
            caller->reloadProgramFile(file->guid());
        break;
    case 1600:
        setAsMainFile();
        break;
    case 1601:
        if (file && caller)
            caller->toggleProgramFileDebug(file->guid(), createGuid());
        break;
    default:
        break;
    }
    return true;
}

void OvProgramEditWidget::restackCurrent(int id)
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    OvUserCallerImpl *caller = facade();
    OvProgramLayerItem *layer = file ? file->layer() : nullptr;
    if (layer && caller) {
        const int index = layer->indexOfFile(file);
        const int level = id == 1588 ? int(layer->fileList().size()) - 1 : id == 1589 ? 0 : id == 1590 ? index - 1
                                                                                                          : index + 1;
        caller->setProgramFileRenderLevel(file->guid(), level);
    }
    if (id == 1588 && m_currentRect)
        if (OvRenderEditWidget *editor = renderEditWidget()) {
            editor->moveRectToTop(m_currentRect);
            OvProgramManager *programs = OvProgramManager::instance();
            OvMsgEngine::instance()->sendMessage(MenuProgramChanged, programs ? programs->currentCanvasProgram() : nullptr,
                                                 false);
        }
}

// Locked media stay, whichever delete it is: "delete all" with locked media
// removes the others one by one instead of clearing the stage.
void OvProgramEditWidget::deleteRects(bool all)
{
    if (m_locked) {
        OvTipDlg::warning(this, tr("删除"), tr("画布处于锁定状态，不能执行删除操作!"), OvFrameDialog::Ok);
        return;
    }
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return;
    const auto isFile = [](OvRenderRectBase *rect) { return fileOf(rect) != nullptr; };
    QList<OvProgramFileItem *> files;
    for (OvRenderRectBase *rect : all ? editor->findEditRects(isFile) : editor->findSelectedRects(isFile))
        files.append(fileOf(rect));
    // Every file of the stage counts for "delete all", shown or not.
    if (all && m_currentStage)
        for (OvProgramItem *program : m_currentStage->programsInStage())
            for (OvProgramFileItem *file : program ? program->getAllFiles() : QList<OvProgramFileItem *>())
                if (!files.contains(file))
                    files.append(file);
    if (files.isEmpty())
        return;
    const auto locked = [](OvProgramFileItem *file) {
        return file->isLocked() || (file->renderRect() && file->renderRect()->isLocked());
    };
    const int lockedCount = int(std::count_if(files.cbegin(), files.cend(), locked));
    if (lockedCount == files.size()) {
        OvTipDlg::warning(this, tr("删除"), tr("媒体被锁定，无法删除!"), OvFrameDialog::Ok);
        return;
    }
    OvUserCallerImpl *caller = facade();
    if (all && lockedCount == 0 && m_currentStage && caller) {
        caller->clearStage(m_currentStage->guid(), 0);
    } else if (caller) {
        // Debug overlays go before the files they watch.
        std::stable_partition(files.begin(), files.end(),
                              [](OvProgramFileItem *file) { return file->mediaType() == DebugToolType; });
        for (OvProgramFileItem *file : files)
            if (!locked(file))
                caller->removeProgramFile(file->guid());
    }
    if (lockedCount > 0)
        OvTipDlg::warning(this, tr("提示"), tr("删除完成，锁定状态媒体不支持删除!"), OvFrameDialog::Ok);
}

void OvProgramEditWidget::updatePrePlanFromStage()
{
    if (!OvSwitchDetector::instance()->isIdle()) {
        showStatus(switchBusyText());
        return;
    }
    OvProgramItem *program = nullptr;
    if (OvProgramManager *programs = OvProgramManager::instance())
        program = programs->currentCanvasProgram();
    auto *source = program ? registered<OvPrePlanMediaItem>(program->getProgramInfo().from) : nullptr;
    OvPrePlanMediaItem *prePlan = source ? source->cloneSource(true) : nullptr;
    if (!prePlan)
        prePlan = source;
    const OvMediaNode *group = prePlan ? prePlan->parent() : nullptr;
    if (prePlan && group && group->isVisible()) {
        // The pre-plan's own kind: one the question table does not know
        // asks nothing rather than being updated as another kind.
        OvUpdatePrePlanWidget page;
        askUpdatePrePlan(&page, prePlan, prePlan->createType());
        OvMsgEngine::instance()->sendMessage(MenuMediaShown, QList<OvMediaItemBase *>{prePlan}, false);
        return;
    }
    if (!setting("NoUpdatePrePlanConfirmationTip"))
        OvTipDlg::critical(this, tr("更新预案"), tr("当前无关联的预案，无法快捷更新"), OvFrameDialog::Ok);
}

void OvProgramEditWidget::resetRotation()
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    if (!file)
        return;
    PointRect area = m_currentRect->dstRect();
    OvPointRectGeometry::rotateAroundCenter(area, m_currentRect->angle(), 0.0f);
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{{file->guid(), area, 0.0f}}));
    OvMsgEngine::instance()->sendMessage(file, MenuRectReset, rectResetWhat, true);
}

void OvProgramEditWidget::resetScale()
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    OvMediaItemBase *media = file ? file->mediaItem() : nullptr;
    const auto record = media ? media->record() : nullptr;
    if (!record)
        return;
    int width = record->width;
    int height = record->height;
    if (width == 0 && height == 0) {
        width = 960;
        height = 540;
    }
    if (std::fabs(record->aspect) > 1e-5f)
        height = int(std::lround(height / record->aspect)) & ~1;
    const PointRect before = m_currentRect->dstRect();
    m_currentRect->resetSize(float(width), float(height));
    const PointRect after = m_currentRect->dstRect();
    if (!insideExtent(after)) {
        m_currentRect->dstRect() = before;
        m_currentRect->update(true);
        return;
    }
    OvCMD::executeCommand(std::make_shared<CmdImpl::ProgramFile::ChangeRenderRect>(
        QList<OvRenderEditChangeItem>{{file->guid(), after, m_currentRect->angle()}}));
    OvMsgEngine::instance()->sendMessage(file, MenuRectReset, rectResetWhat, true);
}

void OvProgramEditWidget::setAsMainFile()
{
    OvProgramFileItem *file = fileOf(m_currentRect);
    OvUserCallerImpl *caller = facade();
    if (!file || !caller)
        return;
    if (!file->canBeMainFile()) {
        OvTipDlg::warning(this, tr("提示"), tr("已设置预案跳转文件，不支持设置其它文件为主文件"), OvFrameDialog::Ok);
        return;
    }
    if (file->record().mainfile)
        return;
    st_ProgramFileInfoStru record = file->record();
    record.mainfile = true;
    caller->setProgramFileBaseSetting(file->guid(), mainFileFlag, record, {});
}
