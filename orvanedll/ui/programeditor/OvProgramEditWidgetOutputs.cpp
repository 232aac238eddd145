// Outputs and logical screens as fixed frames on the stage canvases, their
// labels and order, auto fill of the screens, the recording-area frame, and
// saving the current stage as a pre-plan, program or main KV.
#include "ui/programeditor/OvProgramEditWidget.h"

#include "ui/programeditor/OvAddOutputHint.h"
#include "ui/programeditor/OvAddPrePlanDlg.h"
#include "ui/programeditor/OvProgramEditShared.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "displays/OvScreenItem.h"
#include "library/OvMediaLibraryManager.h"
#include "library/OvPrePlanMediaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramManager.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectChangeArgs.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageItem.h"
#include "stage/OvStageManager.h"

#include "command/OvCommandFactory.h"
#include "command/OvCommandManager.h"
#include "dialogs/OvFrameDialog.h"
#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStackedWidget>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcProgramEditor)

namespace {

constexpr quint32 screenBackground = 0xFF131313u;
constexpr quint32 outputBackground = 0xFF1D1D1Du;
constexpr quint32 outputBorder = 0xFF363738u;
constexpr int outputFrameGroup = 1;
constexpr int frameFlags = OvRenderEditWidget::Snaps;
constexpr int labelPixelSize = 16;
// Label placements the player core knows: 3 centres the label in the
// frame, 1 puts it at the frame's start.
constexpr int centredLabel = 3;
constexpr int cornerLabel = 1;
constexpr int changeRenderRectType = 510;
constexpr int programChangedMessage = 1018;
const QString mainKvGroupId = QStringLiteral("{70A9AC15-202B-45C7-9183-E3028301B86D}");

bool unrotated(float angle)
{
    return std::fabs(std::fmod(double(angle), 180.0)) < 1e-5;
}

QString machineLabel(const QString &address)
{
    if (address.isEmpty() || address == QLatin1String("127.0.0.1"))
        return QCoreApplication::translate("OvProgramEditWidget", "本机");
    return address;
}

} // namespace

// ---------------------------------------------------------------- output frames

void OvProgramEditWidget::addMonitorToCanvas(OvMonitorItem *output)
{
    if (!output)
        return;
    const QStringList stageIds = output->isW6() ? QStringList{OvStageItem::w6RealGuid, OvStageItem::w6PreviewGuid}
                                                : QStringList{OvStageItem::preeditGuid, OvStageItem::realOutputGuid};
    OvStageManager *stages = Instance<OvStageManager>::existing();
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    const st_MonitorInfoStru &info = output->getInfo();
    for (const QString &id : stageIds) {
        OvStageItem *stage = stages ? stages->stage(id) : nullptr;
        OvRenderEditWidget *editor = m_editors.value(stage);
        if (!editor || !screenRectsIn(editor, output).isEmpty())
            continue;
        IOrvaneFrame *frame = nullptr;
        if (!core || FAILED(core->CreateFrame(&frame)) || !frame) {
            qCWarning(lcProgramEditor, "no frame for output %s: the player core made none", qPrintable(info.name));
            continue;
        }
        frame->SetName(info.name.toStdWString().c_str());
        const FRAME_PROPERTY background{output->isScreen() ? screenBackground : outputBackground, 1, 3, 0, 0, 0, 0};
        frame->SetFrameInfo(&background);
        OvCanvasItem *canvas = stage->background();
        st_RenderRectInfo record;
        record.owner = output;
        record.source = frame;
        record.sourceKind = st_RenderRectInfo::SourceFrame;
        record.destination = canvas;
        record.group = outputFrameGroup;
        record.srcRect = info.position;
        record.dstRect = info.position;
        record.visible = !info.bClosed;
        record.angle = info.angle;
        record.mapper = editor;
        OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(record);
        if (!rect)
            continue;
        rect->setName(QStringLiteral("Frame[%1]->Canvas[%2]").arg(info.name, canvas ? canvas->name() : QString()));
        rect->setAutoDeleteSrcObj(true);
        const FRAME_PROPERTY border{outputBorder, 1, 1, info.angle, 0, 0, 0};
        rect->addSubFrame(OvRenderRectBase::Border, border, editor->viewWindow());
        // A screen's name sits in its middle; an output's in its top-left
        // corner, so that a screen lying over its output (the usual case)
        // does not write its name over the output's.
        const int labelPlace = output->isScreen() ? centredLabel : cornerLabel;
        if (OvRenderRectFrame *borderFrame = rect->subFrame(OvRenderRectBase::Border))
            borderFrame->addFrameText(0, info.name, labelPixelSize, 0xFFFFFFFFu, 0x00FFFFFFu, labelPlace, labelPlace,
                                      !info.bNameHidden);
        editor->addEditRect(rect, output->isScreen() ? ScreenKind : PlainOutputKind, frameFlags);
        editor->applyEditFlags(rect, frameFlags & ~OvRenderEditWidget::Selectable);
        editor->setRectEditDisabled(rect, true);
    }
    onMonitorPropertyChanged(output);
}

// The outputs and screens the output manager keeps on the canvases (those
// of the project) get their frames in every editor that lacks them.
void OvProgramEditWidget::showOutputsOnCanvas()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    if (!outputs)
        return;
    QList<OvMonitorItem *> items = outputs->monitors();
    items += outputs->screens();
    for (OvMonitorItem *item : items)
        if (item->isOnCanvas())
            addMonitorToCanvas(item);
}

// The item's own few rectangles are asked, not every rectangle of the
// editor: a wall of thousands of screens is framed one screen at a time.
QList<OvRenderRectBase *> OvProgramEditWidget::screenRectsIn(OvRenderEditWidget *editor, OvMonitorItem *screen) const
{
    OvCanvasItem *background = editor->stage() ? editor->stage()->background() : nullptr;
    return screen->getRenderRectList([editor, background](OvRenderRectBase *rect) {
        return (editor->rectCategory(rect) & (PlainOutputKind | ScreenKind))
               && (!background || rect->info().destination == background);
    });
}

void OvProgramEditWidget::updateScenes()
{
    for (OvRenderEditWidget *editor : qAsConst(m_editors))
        editor->updateSceneRect();
}

void OvProgramEditWidget::onMonitorPropertyChanged(OvMonitorItem *item)
{
    if (!item || !OvSafeObjectRegistry::instance()->isAlive(item))
        return;
    const st_MonitorInfoStru &info = item->getInfo();
    for (OvRenderEditWidget *editor : m_editors) {
        for (OvRenderRectBase *rect : screenRectsIn(editor, item)) {
            if (OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border)) {
                border->updateFrameText(0, info.name, labelPixelSize);
                border->setFrameTextVisible(0, !info.bNameHidden);
            }
            rect->srcRect() = info.position;
            rect->dstRect() = info.position;
            rect->info().angle = info.angle;
            rect->setVisible(!info.bClosed, false);
            rect->update(true);
        }
    }
    m_scenesLater.request();
}

// Each screen's label names the machine of the one plain output under it.
void OvProgramEditWidget::labelScreenRects()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    if (!outputs)
        return;
    for (OvMonitorItem *screen : outputs->screens()) {
        QString text = screen->getInfo().name;
        QList<OvMonitorItem *> under;
        outputs->outputsOverlapping(screen, under, true);
        if (under.size() == 1)
            text += QStringLiteral(":") + machineLabel(under.first()->getInfo().address);
        for (OvRenderEditWidget *editor : m_editors)
            for (OvRenderRectBase *rect : screenRectsIn(editor, screen))
                if (OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border))
                    border->updateFrameText(0, text, labelPixelSize);
    }
}

void OvProgramEditWidget::onScreenLayerChanged()
{
    OvMonitorManager *outputs = OvMonitorManager::instance();
    if (!outputs)
        return;
    const QList<OvMonitorItem *> screens = outputs->screens();
    for (OvRenderEditWidget *editor : m_editors)
        for (int i = 0; i < screens.size(); ++i)
            for (OvRenderRectBase *rect : screenRectsIn(editor, screens.at(i)))
                editor->moveRectInOrder(rect, i, ScreenKind);
}

void OvProgramEditWidget::restackScreen(QObject *sender, int place)
{
    auto *screen = qobject_cast<OvMonitorItem *>(sender);
    if (!screen || !OvSafeObjectRegistry::instance()->isAlive(screen))
        return;
    for (OvRenderEditWidget *editor : m_editors)
        for (OvRenderRectBase *rect : screenRectsIn(editor, screen))
            editor->moveRectInOrder(rect, place, ScreenKind);
}

// ---------------------------------------------------------------- auto fill

// The one selected media rectangle, unrotated, stretched over the bounding
// box of the unrotated screens it overlaps by more than an edge.
void OvProgramEditWidget::onBtnAutoFillScreen()
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return;
    const QList<OvRenderRectBase *> selected = editor->findSelectedRects(
        [editor](OvRenderRectBase *rect) { return editor->rectCategory(rect) == MediaKind; });
    if (selected.size() != 1)
        return;
    OvRenderRectBase *rect = selected.first();
    auto *file = dynamic_cast<OvProgramFileItem *>(rect->info().owner);
    if (!file || (file->mediaType() & 0x2))
        return;
    OvProgramManager *programs = OvProgramManager::instance();
    OvProgramItem *program = programs ? programs->currentCanvasProgram() : file->program();
    if (unrotated(rect->angle())) {
        const PointRect area = rect->dstRect();
        QList<PointRect> screens;
        editor->forEachEditRect([&](OvRenderRectBase *other) {
            if (unrotated(other->angle()) && dynamic_cast<OvScreenItem *>(other->info().owner)
                && OvPointRectGeometry::intersects(other->dstRect(), area, true))
                screens.append(other->dstRect());
        });
        if (!screens.isEmpty()) {
            const OvRenderEditChangeItem change{file->guid(), OvPointRectGeometry::boundingPointRect(screens),
                                                rect->angle()};
            const OvCMD::CommandPtr command =
                OvCMD::createCommand(changeRenderRectType, OvRenderRectChangeArgs::pack({change}));
            if (command)
                OvCMD::executeCommand(command);
            else
                qCWarning(lcProgramEditor, "auto fill of %s not stored: the rectangle-change command is not built",
                          qPrintable(file->guid()));
        }
    }
    OvMsgEngine::instance()->sendMessage(programChangedMessage, program ? program : file->program(), true);
}

// ---------------------------------------------------------------- record frame

void OvProgramEditWidget::createRecordFrame4Stage(OvStageItem *stage)
{
    OvRenderEditWidget *editor = m_editors.value(stage);
    if (!stage || stage->recordFrame() || !editor || !editor->viewWindow())
        return;
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance() ? OvVideoPlayerLoader::instance()->player() : nullptr;
    IOrvaneFrame *frame = nullptr;
    if (!core || FAILED(core->CreateFrame(&frame)) || !frame)
        return;
    frame->SetName(L"VideoRecordFrame");
    const FRAME_PROPERTY fill{0x33ECCAFEu, 1, 3, 0, 0, 0, 0};
    frame->SetFrameInfo(&fill);
    const PointRect area = editor->mapToView(OvPointRectGeometry::makeRotatedPointRect({0, 0}, 0, 1920, 1080));
    st_RenderRectInfo record;
    record.owner = editor;
    record.source = frame;
    record.sourceKind = st_RenderRectInfo::SourceFrame;
    record.coordinateSpace = st_RenderRectInfo::WindowSpace;
    record.destination = editor->viewWindow();
    record.srcRect = area;
    record.dstRect = area;
    record.mapper = editor;
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRectDelegate(record);
    if (!rect)
        return;
    rect->setName(QStringLiteral("Frame[VideoRecordFrame]->Widnow[%1]").arg(editor->viewWindow()->name()));
    rect->setAutoDeleteSrcObj(true);
    FRAME_PROPERTY border = OvRenderRectFrame::defaultProperty();
    border.borderColor = 0xFFECCAFEu;
    rect->addSubFrame(OvRenderRectBase::Border, border, editor->viewWindow());
    editor->addEditRect(rect, MediaKind, 0xFFFB);
    stage->setRecordFrame(rect);
    stage->setRecordFrameVisible(false, false);
}

// ---------------------------------------------------------------- save as pre-plan

OvProgramEditWidget::SaveTitles OvProgramEditWidget::saveTitlesFor(bool reservedGroup, int groupType)
{
    SaveTitles titles;
    if (reservedGroup) {
        titles.title = tr("另存为主KV");
        titles.label = tr("主KV名称 :");
    } else if (groupType == 256) {
        titles.title = tr("另存为节目");
        titles.label = tr("节目名称 :");
    } else {
        titles.title = tr("另存为播放预案");
        titles.label = tr("预案名称 :");
    }
    titles.kind = (groupType & 8) ? 0 : (groupType & 0x100) ? 1 : 2;
    return titles;
}

QString OvProgramEditWidget::prePlanSaveRefusal(const OvMediaGroup *group) const
{
    OvProgramManager *programs = OvProgramManager::instance();
    if (!m_currentStage || !programs || !programs->currentCanvasProgram())
        return tr("当前画布没有节目，未保存预案");
    if (!OvSwitchDetector::instance()->isIdle())
        return OvProgramEdit::switchBusyText();
    if (!group)
        return tr("请先在媒体库中选择预案组，再保存预案");
    return QString();
}

void OvProgramEditWidget::addPrePlanMedia()
{
    OvProgramManager *programs = OvProgramManager::instance();
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *group = library ? library->activeGroup() : nullptr;
    const QString refusal = prePlanSaveRefusal(group);
    if (!refusal.isEmpty()) {
        qCWarning(lcProgramEditor).noquote() << "Saving the stage as a pre-plan refused:" << refusal;
        OvProgramEdit::showStatus(refusal);
        return;
    }
    const bool mainKv = group->safeId() == mainKvGroupId || group->isReservedGroup();
    const SaveTitles titles = saveTitlesFor(mainKv, group->groupType());
    QString seed;
    if (OvProgramFileItem *current = programs->currentFile())
        if (current->mediaItem())
            seed = QFileInfo(current->mediaItem()->path()).completeBaseName();
    QString name = OvPrePlanMediaItem::makePrePlanName(titles.kind, mainKv, seed);
    if (!OvConfiger::instance()->getConfigBool(QStringLiteral("NoSavePrePlanConfirmationTip"))) {
        auto *body = new OvAddPrePlanDlg;
        body->setLabel(titles.label);
        body->setName(name);
        OvFrameDialog dialog(titles.title, body, OvFrameDialog::Ok | OvFrameDialog::Cancel, window());
        if (dialog.exec(window()) != OvFrameDialog::Ok)
            return;
        name = body->name();
    }
    if (!OvPrePlanMediaItem::makeFromStage(m_currentStage, name, group, titles.kind, 0, 0, createGuid())) {
        qCWarning(lcProgramEditor).noquote() << "The stage was not saved as the pre-plan" << name;
        OvProgramEdit::showStatus(tr("预案“%1”未能保存").arg(name));
    }
}

void OvProgramEditWidget::updateAddOutputHint()
{
    if (!m_addOutputHint)
        return;
    const bool realStageShown = m_currentStage && m_currentStage->isReal() && renderEditWidget()
                                && m_ui->renderStack->currentWidget() == renderEditWidget();
    // Over the stage's view, clear of the tool column beside it: on a
    // narrow stage the note would cover the tools.
    const QWidget *view = realStageShown ? renderEditWidget()->renderArea() : m_ui->renderStack;
    const QRect stageArea(view->mapTo(this, QPoint(0, 0)), view->size());
    m_addOutputHint->follow(realStageShown, stageArea);
}
