// The placed files' rectangles in the stage editors: put in, stacked and
// selected as the programs announce them; the current rect and its
// announcements; replacing the selected media from the library.
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditShared.h"

#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "widgets/OvToolButton.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorItem.h"
#include "library/OvMediaKinds.h"
#include "interfaces/IOrvaneMedia.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "project/OvProjectManager.h"
#include "shell/OvUserOperations.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvStageItem.h"

#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QLoggingCategory>
#include <QButtonGroup>
#include <QStackedWidget>

Q_DECLARE_LOGGING_CATEGORY(lcProgramEditor)

namespace {

constexpr unsigned long frameRateTypes = 0x548004A1;
constexpr int closeOnAddState = 3;
constexpr int allCategories = 255;
enum CanvasMessage { AnnounceCurrentFile = 1004, AnnounceCurrentOutput = 1005, AnnounceOpenSettings = 1003, AnnounceProgramChanged = 1018 };

using namespace OvProgramEdit;

// The file at the index of all the program's files, layer by layer; null
// past the end. `count` gets the number of the program's files.
OvProgramFileItem *fileAtProgramIndex(const OvProgramItem *program, int index, int *count)
{
    OvProgramFileItem *found = nullptr;
    int seen = 0;
    for (const auto &layer : program->getLayers()) {
        const QList<std::shared_ptr<OvProgramFileItem>> layerFiles = layer->fileList();
        if (!found && index >= seen && index < seen + layerFiles.size())
            found = layerFiles.at(index - seen).get();
        seen += layerFiles.size();
    }
    *count = seen;
    return found;
}

} // namespace

int OvProgramEditWidget::frameCount(OvRenderEditWidget *editor) const
{
    int frames = 0;
    editor->forEachEditRect([&frames](OvRenderRectBase *rect) {
        if (rect->info().sourceKind != st_RenderRectInfo::SourceFile)
            ++frames;
    });
    return frames;
}

void OvProgramEditWidget::showProgramFile(OvProgramFileItem *file)
{
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    OvProgramItem *program = file ? file->program() : nullptr;
    OvRenderEditWidget *editor = program ? m_editors.value(program->performStage()) : nullptr;
    if (!rect || !editor)
        return;
    const unsigned long type = file->mediaType();
    const bool audio = type & AudioType;
    int mask = audio ? 0xFFF1 : 0xFFFF;
    if (program->isW6())
        mask &= ~OvRenderEditWidget::Rotatable;
    editor->addEditRect(rect, MediaKind, mask, audio, true);

    if (rect->subFrame(OvRenderRectBase::Border) && (type & frameRateTypes)) {
        if (file->playState() == closeOnAddState) {
            rect->setFPSVisible(false);
        } else {
            rect->setFPSVisible(OvConfiger::instance()->getConfigBool(QStringLiteral("ShowFPS")));
            rect->setFPSSource(file->coreObj());
        }
    }
    file->refreshFrameFlags();
    file->updateNameLabel();
    OvRenderWindow *window = editor->viewWindow();
    QPointer<OvProgramFileItem> watched(file);
    rect->setCollisionCondition([watched, window](OvRenderRectBase *) {
        if (!watched || !watched->program() || !watched->layer())
            return false;
        OvCanvasItem *canvas = watched->program()->renderCanvas();
        return canvas && canvas->isVisibleIn(window) && watched->layer()->info().select;
    });

    OvProgramLayerItem *layer = file->layer();
    const int place = program->getLayerFileStartIndex(layer) + (layer ? layer->indexOfFile(file) : 0)
                      + frameCount(editor);
    editor->moveRectInOrder(rect, place, allCategories);

    OvProjectManager *projects = OvProjectManager::instance();
    const int switchType = OvSwitchDetector::instance()->switchType();
    if (projects && projects->isProjectOpen() && switchType != OvSwitchDetector::PrePlan
        && switchType != OvSwitchDetector::Output) {
        editor->clearSelection();
        editor->setRectSelected(rect, true, true);
        editor->setCurrentRect(rect);
    } else {
        editor->setRectSelected(rect, false, true);
    }
}

void OvProgramEditWidget::removeProgramFile(OvProgramFileItem *file)
{
    OvRenderEditWidget *editor = renderEditWidget();
    OvRenderRectBase *rect = file ? file->renderRect() : nullptr;
    if (!editor || !rect)
        return;
    if (rect == m_currentRect)
        m_currentRect = nullptr;
    editor->removeEditRect(rect);
}

void OvProgramEditWidget::restackProgramFile(OvProgramFileItem *file, int index)
{
    if (!isLive(file) || !file->program())
        return;
    OvProgramItem *program = file->program();
    OvRenderEditWidget *editor = m_editors.value(program->performStage());
    OvRenderRectBase *rect = file->renderRect();
    if (!editor || !rect)
        return;
    int count = 0;
    // The layer tells the file's new index; it is looked up when it did not.
    if (index < 0 || fileAtProgramIndex(program, index, &count) != file)
        index = program->getFileIndexInProgram(file);
    fileAtProgramIndex(program, 0, &count);
    if (index < 0)
        return;
    if (index == 0) {
        editor->moveRectToBottom(rect);
        return;
    }
    if (index == count - 1) {
        editor->moveRectToTop(rect);
        return;
    }
    OvProgramFileItem *previous = fileAtProgramIndex(program, index - 1, &count);
    OvRenderRectBase *below = previous ? previous->renderRect() : nullptr;
    const int from = editor->indexOfEditRect(rect);
    const int under = editor->indexOfEditRect(below);
    if (from < 0 || under < 0)
        return;
    editor->moveRectInOrder(rect, from < under ? under : under + 1, allCategories);
    announceProgramChangedSoon(program);
}

// A burst of restacks (a layer reordered file by file) tells each program
// once, on the next turn of the event loop: every canvas listens to 1018.
void OvProgramEditWidget::announceProgramChangedSoon(OvProgramItem *program)
{
    const bool first = m_changedPrograms.isEmpty();
    m_changedPrograms.insert(program);
    if (!first)
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QSet<OvProgramItem *> changed = std::exchange(m_changedPrograms, {});
            for (OvProgramItem *program : changed)
                if (isLive(program))
                    OvMsgEngine::instance()->sendMessage(AnnounceProgramChanged, program, false);
        },
        Qt::QueuedConnection);
}

void OvProgramEditWidget::selectCurrentFile(OvProgramFileItem *file)
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return;
    OvRenderRectBase *rect = isLive(file) ? file->renderRect() : nullptr;
    if (rect == m_currentRect)
        return;
    editor->clearSelection();
    if (rect)
        editor->setRectSelected(rect, true, false);
    editor->setCurrentRect(rect);
}

void OvProgramEditWidget::onCurRenderRectChanged(OvRenderRectBase *rect)
{
    if (rect == m_currentRect)
        return;
    OvMsgEngine *bus = OvMsgEngine::instance();
    if (OvProgramFileItem *file = fileOf(rect)) {
        bus->sendMessage(AnnounceCurrentFile, file, false);
    } else if (OvMonitorItem *output = outputOf(rect)) {
        m_currentRect = rect;
        m_currentRectId = rect->id();
        bus->sendMessage(AnnounceCurrentOutput, output, true);
        return;
    } else if (!rect) {
        OvRenderRectBase *previous = m_currentRect;
        const bool known = previous && OvRenderRectManager::instance()->renderRectExisted(previous, m_currentRectId);
        m_currentRect = nullptr;
        if (!known)
            return;
        if (fileOf(previous)) {
            bus->sendMessage(AnnounceCurrentFile, static_cast<OvProgramFileItem *>(nullptr), false);
        } else if (outputOf(previous)) {
            bus->sendMessage(AnnounceCurrentOutput, static_cast<OvMonitorItem *>(nullptr), false);
            return;
        }
    }
    m_currentRect = rect;
    m_currentRectId = rect ? rect->id() : 0;
    if (OvProgramManager *programs = OvProgramManager::instance())
        programs->setCurrentFile(fileOf(rect));
}

void OvProgramEditWidget::onRenderRectDoubleClicked(OvRenderRectBase *rect)
{
    if (m_locked || !rect || !m_currentRect)
        return;
    OvProgramFileItem *file = fileOf(rect);
    if (!file || file->isLocked() || file->mediaType() <= 7 || !file->mediaItem())
        return;
    OvMsgEngine::instance()->sendMessage(AnnounceOpenSettings, static_cast<OvMediaNode *>(file->mediaItem()), true);
}

// Only the selected media that may take the new kind are replaced; the
// current rect goes first.
void OvProgramEditWidget::replaceFromLibrary(OvMediaItemBase *media)
{
    if (!m_currentRect)
        return;
    if (m_ui->renderStack->currentWidget() == m_ui->blackPage) {
        OvTipDlg::warning(this, tr("提示"), tr("当前黑屏中，请解除黑屏后再操作!"));
        return;
    }
    OvProgramFileItem *current = fileOf(m_currentRect);
    OvRenderEditWidget *editor = renderEditWidget();
    if (!media || !current || current->isLocked() || !editor || !OvSwitchDetector::instance()->isIdle())
        return;
    QList<OvRenderRectBase *> selected = editor->findSelectedRects({});
    selected.removeAll(editor->currentRect());
    if (editor->currentRect())
        selected.prepend(editor->currentRect());
    QList<OvProgramFileItem *> files;
    const bool newTakesTrait1 = OvMediaKinds::typeHasTrait1(int(media->mediaType()));
    for (OvRenderRectBase *rect : selected) {
        OvProgramFileItem *file = fileOf(rect);
        if (file && (!newTakesTrait1 || OvMediaKinds::typeHasTrait0(int(file->mediaType()))))
            files.append(file);
    }
    if (!files.isEmpty())
        replaceMedia(files, media);
}

// The black output goes off with a short switch of its own: the length
// travels with the command, so the posted command still has it when it
// runs, and no shared setting changes around it.
void OvProgramEditWidget::projectClosing()
{
    m_currentRect = nullptr;
    constexpr int closingSwitchLength = 100;
    if (auto *facade = dynamic_cast<OvUserCallerImpl *>(OvUserOperations::shared()))
        facade->setBlackOutput(false, closingSwitchLength);
    const QSignalBlocker blocker(m_ui->projectModeGroup);
    m_ui->realModeButton->setChecked(true);
}
