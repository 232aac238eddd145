// Media dropped on the canvas: placed at the drop point, stretched over an
// output frame, replacing a placed file, given an effect, or (several at
// once) made into pre-plans; and the same drop made by a remote client.
// Every change goes through the facade or the effect commands.
#include "ui/programeditor/OvProgramEditWidget.h"
#include "ui/programeditor/OvProgramEditShared.h"

#include "ui/medialibrary/OvMediaDragFormat.h"
#include "ui/programeditor/OvBatchProduceAskDlg.h"
#include "ui/programeditor/OvCanvasPlacement.h"
#include "ui/programeditor/OvProgramEditWidgetUi.h"

#include "commands/OvUserCallerImpl.h"
#include "displays/OvMonitorItem.h"
#include "displays/OvMonitorManager.h"
#include "library/OvMediaKinds.h"
#include "library/OvMediaLibraryManager.h"
#include "media/OvEffectMediaItem.h"
#include "media/OvEntranceMeidaItem.h"
#include "media/OvMediaGroup.h"
#include "media/OvMediaItemBase.h"
#include "programs/OvProgramFileEffects.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramManager.h"
#include "shell/st_MonitorInfoStru.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"

#include "dialogs/OvFrameDialog.h"
#include "dialogs/OvTipDlg.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "safeobject/OvGuid.h"
#include "safeobject/OvSafeObjectRegistry.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QStackedWidget>

#include <cmath>

Q_DECLARE_LOGGING_CATEGORY(lcProgramEditor)

namespace {

using namespace OvProgramEdit;

// The kinds a batch of pre-plans is made of.
constexpr int batchKinds = 0x7088b4ed;
constexpr int noRotation = 1;
constexpr int mediaGroupType = 1;
constexpr int programGroupBit = 0x100;
constexpr int dropCurrentFileMessage = 1004;
const char *const batchNoticeKey = "neverNotifyBatchMakePreplan";

bool typeTrait(int mediaType, int bit)
{
    return (OvMediaKinds::typeTraits(mediaType) >> bit) & 1;
}

// An entrance stands for its target kind.
int effectiveType(const OvMediaItemBase *media)
{
    if (!media)
        return 0;
    if (media->mediaType() == EntranceType)
        if (const auto *entrance = qobject_cast<const OvEntranceMeidaItem *>(media))
            return const_cast<OvEntranceMeidaItem *>(entrance)->ei().targetType;
    return media->mediaType();
}

OvMediaItemBase *libraryItem(const QString &id)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    return library && OvMediaDragFormat::isGuidText(id) ? library->itemById(id) : nullptr;
}

// An entrance turns into a fresh item of its kind in the group.
OvMediaItemBase *realItem(OvMediaItemBase *media, OvMediaGroup *group)
{
    if (!media || media->mediaType() != EntranceType)
        return media;
    auto *entrance = qobject_cast<OvEntranceMeidaItem *>(media);
    return entrance && group ? entrance->instance(group, createGuid()) : nullptr;
}

QString batchKindText()
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    OvMediaGroup *active = library ? library->activeGroup() : nullptr;
    if (active && active->isReservedGroup())
        return OvProgramEditWidget::tr("主KV");
    if (active && (active->groupType() & programGroupBit))
        return OvProgramEditWidget::tr("节目");
    return OvProgramEditWidget::tr("预案");
}

} // namespace

QPointF OvProgramEditWidget::editorPointOf(const QPoint &panelPoint) const
{
    OvRenderEditWidget *editor = renderEditWidget();
    return editor ? QPointF(editor->mapFrom(this, panelPoint)) : QPointF(panelPoint);
}

QRectF OvProgramEditWidget::canvasRect() const
{
    OvRenderEditWidget *editor = renderEditWidget();
    return editor ? QRectF(0, 0, editor->workspaceWidth(), editor->workspaceHeight()) : QRectF();
}

OvProgramFileItem *OvProgramEditWidget::replaceableFileAt(const QPointF &editorPoint) const
{
    OvRenderEditWidget *editor = renderEditWidget();
    OvProgramItem *program = canvasProgram();
    if (!editor || !program)
        return nullptr;
    OvRenderRectBase *rect = editor->rectAt(editorPoint, [program](OvRenderRectBase *candidate) {
        auto *file = dynamic_cast<OvProgramFileItem *>(candidate->info().owner);
        return file && file->program() == program && typeTrait(int(file->mediaType()), 1) && !file->isLocked();
    });
    return rect ? dynamic_cast<OvProgramFileItem *>(rect->info().owner) : nullptr;
}

OvMonitorItem *OvProgramEditWidget::outputFrameAt(const QPointF &editorPoint) const
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return nullptr;
    OvRenderRectBase *rect = editor->rectAt(editorPoint, [](OvRenderRectBase *candidate) {
        auto *output = dynamic_cast<OvMonitorItem *>(candidate->info().owner);
        return candidate->isVisible() && candidate->info().sourceKind == st_RenderRectInfo::SourceFrame && output
               && int(output->transform()) != noRotation;
    });
    return rect ? dynamic_cast<OvMonitorItem *>(rect->info().owner) : nullptr;
}

OvRenderRectBase *OvProgramEditWidget::effectTargetAt(const QPointF &editorPoint) const
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor)
        return nullptr;
    return editor->rectAt(editorPoint, [](OvRenderRectBase *candidate) {
        auto *file = dynamic_cast<OvProgramFileItem *>(candidate->info().owner);
        return candidate->info().sourceKind == st_RenderRectInfo::SourceFile
               && !(file && file->mediaType() == DebugToolType);
    });
}

int OvProgramEditWidget::dropKindAt(const QPointF &editorPoint) const
{
    if (replaceableFileAt(editorPoint))
        return DropReplace;
    if (outputFrameAt(editorPoint))
        return DropFillOutput;
    return DropPlace;
}

QString OvProgramEditWidget::getFileGuidOnPos(const QPointF &editorPoint) const
{
    if (!m_currentStage)
        return OvSafeObjectRegistry::nullGuid();
    if (OvProgramFileItem *file = replaceableFileAt(editorPoint))
        return file->guid();
    if (OvMonitorItem *output = outputFrameAt(editorPoint))
        return output->safeId();
    return QString();
}

// ---------------------------------------------------------------- drag and drop

void OvProgramEditWidget::dragEnterEvent(QDragEnterEvent *event)
{
    m_dropKind = DropNone;
    QWidget::dragEnterEvent(event);
    event->ignore();
    if (m_ui->renderStack->currentWidget() == m_ui->blackPage)
        return;
    for (const QString &format : event->mimeData()->formats()) {
        if (!format.contains(QLatin1String("ovmedia")) || format == QLatin1String("ovmedia/preplan"))
            continue;
        event->acceptProposedAction();
        if (format.contains(QLatin1String("ovmedia/effect")))
            m_dropKind = DropEffect;
        return;
    }
}

void OvProgramEditWidget::dragMoveEvent(QDragMoveEvent *event)
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (editor && canvasProgram()) {
        if (OvProgramFileItem *file = replaceableFileAt(editorPointOf(event->pos()))) {
            editor->keepSelection({file->renderRect()});
            editor->setRectSelected(file->renderRect(), true, false);
        }
    }
    QWidget::dragMoveEvent(event);
}

void OvProgramEditWidget::dragLeaveEvent(QDragLeaveEvent *event)
{
    m_dropKind = DropNone;
    QWidget::dragLeaveEvent(event);
}

void OvProgramEditWidget::dropEvent(QDropEvent *event)
{
    // The point is mapped through the scenes: a change of this turn's frames
    // must be in them first.
    m_scenesLater.runNow();
    OvRenderEditWidget *editor = renderEditWidget();
    const QPointF editorPoint = editorPointOf(event->pos());
    if (!editor || !canvasRect().contains(editor->widgetToCanvas(editorPoint))) {
        m_dropKind = DropNone;
        event->accept();
        if (editor)
            showStatus(tr("放下的位置不在画布上，未添加媒体"));
        return;
    }
    // Ids only from a drag of this process; the last "ovmedia" format counts.
    const QMimeData *data = event->mimeData();
    QStringList ids;
    for (const QString &format : data->formats())
        if (format.contains(QLatin1String("ovmedia")))
            ids = OvMediaDragFormat::readIds(data, event->source() || OvMediaDragFormat::isWrittenHere(data), format);
    OvMediaItemBase *dropped = nullptr;
    QStringList batch;
    for (const QString &id : ids) {
        dropped = libraryItem(id);
        if (dropped && (dropped->mediaType() & batchKinds) != 0)
            batch.append(id);
    }
    if (ids.size() > 1) {
        if (!dropBatch(ids, batch, editorPoint))
            return;
    } else if (dropped) {
        dropMediaProcess(dropped, editorPoint);
    }
    editor->setFocus();
    event->accept();
    QWidget::dropEvent(event);
}

// Several media at once make one pre-plan each on the file under the drop.
bool OvProgramEditWidget::dropBatch(const QStringList &ids, const QStringList &batch, const QPointF &editorPoint)
{
    const QString kind = batchKindText();
    const QString title = tr("批量生成%1").arg(kind);
    const QString target = getFileGuidOnPos(editorPoint);
    if (target.isEmpty() || !OvSafeObjectRegistry::instance()->find(target)) {
        OvTipDlg::question(this, title, tr("目标位置不支持批量替换生成%1").arg(kind), OvFrameDialog::Ok);
        return false;
    }
    if (!OvConfiger::instance()->getConfigBool(QLatin1String(batchNoticeKey))) {
        const QString text = tr("目前仅支持图片、视频、office、采集卡、NDI、截屏、自定义表格、\n网络流素材类型批量生成%3,您当前选中了%1个素材,支持批量替换的素材个数为%2,\n是否批量生成%4?")
                                 .arg(ids.size())
                                 .arg(batch.size())
                                 .arg(kind, kind);
        bool stopNotice = false;
        if (!OvBatchProduceAskDlg::ask(this, title, text, &stopNotice))
            return false;
        if (stopNotice)
            OvUserOperations::shared()->applySysSetting({{QLatin1String(batchNoticeKey), true}});
    }
    const QString again = getFileGuidOnPos(editorPoint);
    if (OvUserCallerImpl *caller = facade(); caller && OvSafeObjectRegistry::instance()->find(again))
        caller->batchProducePreplans(batch, again);
    return true;
}

OvProgramEditWidget::E_DropRet OvProgramEditWidget::dropMediaProcess(OvMediaItemBase *media,
                                                                     const QPointF &editorPoint)
{
    OvRenderEditWidget *editor = renderEditWidget();
    if (!editor || !media)
        return DropRet_Done;
    const int type = effectiveType(media);
    const QPointF canvasPoint = editor->widgetToCanvas(editorPoint);
    if (m_dropKind == DropEffect) {
        OvRenderRectBase *rect = effectTargetAt(editorPoint);
        if (!rect)
            return DropRet_Done;
        auto *file = dynamic_cast<OvProgramFileItem *>(rect->info().owner);
        auto *effect = qobject_cast<OvEffectMediaItem *>(media);
        if (effect && file && !file->isLocked()) {
            OvMsgEngine::instance()->sendMessage(dropCurrentFileMessage, file, false);
            // One add of the item's pack, which is switched on.
            OvProgramFileEffects::executeAddEffect(file, effect->effectPack());
        }
        editor->setCurrentRect(rect);
        return DropRet_Done;
    }
    m_dropKind = dropKindAt(editorPoint);
    const bool replacing = m_dropKind == DropReplace && typeTrait(type, 0);
    if (!replacing && m_locked) {
        OvTipDlg::warning(this, tr("添加文件"), tr("编辑区已被锁定，请解除锁定后操作!"), OvFrameDialog::Ok);
        return DropRet_Locked;
    }
    switch (m_dropKind) {
    case DropFillOutput: {
        OvMonitorItem *output = outputFrameAt(editorPoint);
        if (!(typeTrait(type, 6) && fillOutput(media, output)))
            addMedia(media, canvasPoint);
        break;
    }
    case DropReplace: {
        OvProgramFileItem *file = replaceableFileAt(editorPoint);
        if (file && replacing)
            replaceMedia(file, media);
        else
            addMedia(media, canvasPoint);
        break;
    }
    default:
        addMedia(media, canvasPoint);
        break;
    }
    m_dropKind = DropNone;
    return DropRet_Done;
}

bool OvProgramEditWidget::fillOutput(OvMediaItemBase *media, OvMonitorItem *output)
{
    if (!output)
        return false;
    OvRenderRectBase *first = output->getRenderRectAt(0);
    addMediaInRect(media, output->getInfo().position, first ? first->angle() : 0.0f, false);
    return true;
}

void OvProgramEditWidget::addMedia(OvMediaItemBase *media, const QPointF &canvasPoint)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    media = realItem(media, library ? library->groupOfType(mediaGroupType) : nullptr);
    if (!media) {
        qCWarning(lcProgramEditor, "the dropped entrance made no item of its kind; nothing placed");
        showStatus(tr("该入口未能生成媒体，未添加"));
        return;
    }
    addMediaInRect(media, OvCanvasPlacement::placementRect(media, canvasPoint, canvasRect()), 0.0f, false);
}

void OvProgramEditWidget::addMediaInRect(OvMediaItemBase *media, const PointRect &rect, float angle, bool fit)
{
    OvMediaLibraryManager *library = OvMediaLibraryManager::library();
    media = realItem(media, library ? library->groupByName(tr("素材")) : nullptr);
    if (!media) {
        qCWarning(lcProgramEditor, "the dropped entrance made no item of its kind; nothing placed");
        showStatus(tr("该入口未能生成媒体，未添加"));
        return;
    }
    PointRect area = rect;
    if (fit && media->mediaType() != PlayListType)
        area = OvCanvasPlacement::letterboxed(rect, angle, OvCanvasPlacement::mediaSize(media));
    OvProgramItem *program = canvasProgram();
    OvUserCallerImpl *caller = facade();
    OvProgramLayerItem *layer = isLive(program) ? program->getCurrentLayer() : nullptr;
    if (!layer || !caller) {
        qCWarning(lcProgramEditor, "placing %s refused: %s", qPrintable(media->safeId()),
                  !isLive(program) ? "the current program is gone" : !layer ? "the program has no layer"
                                                                            : "no facade in this process");
        showStatus(!isLive(program) ? tr("当前画布没有节目，未添加媒体")
                   : !layer         ? tr("当前节目没有图层，未添加媒体")
                                    : tr("本进程不能编辑节目，未添加媒体"));
        return;
    }
    caller->addMediaToProgram(media->safeId(), layer->guid(), area, 0, true);
}

bool OvProgramEditWidget::replaceMedia(OvProgramFileItem *file, OvMediaItemBase *media)
{
    return replaceMedia(QList<OvProgramFileItem *>{file}, media);
}

bool OvProgramEditWidget::replaceMedia(const QList<OvProgramFileItem *> &files, OvMediaItemBase *media)
{
    QStringList ids;
    for (OvProgramFileItem *file : files)
        if (isLive(file))
            ids.append(file->guid());
    OvUserCallerImpl *caller = facade();
    if (!media || !caller) {
        qCWarning(lcProgramEditor, "replacing %d files refused: %s", int(ids.size()),
                  media ? "no facade in this process" : "no media");
        showStatus(media ? tr("本进程不能编辑节目，未替换媒体") : tr("没有可替换的媒体"));
        return false;
    }
    caller->replaceFiles(ids, media->safeId());
    return true;
}

// ---------------------------------------------------------------- remote drop

int OvProgramEditWidget::onDrogTest(const QString &mediaId, const QPointF &editorPoint, const QPointF &,
                                    bool refuseAdd)
{
    OvMediaItemBase *media = libraryItem(mediaId);
    OvRenderEditWidget *editor = renderEditWidget();
    const bool finite = std::isfinite(editorPoint.x()) && std::isfinite(editorPoint.y());
    if (!media || !editor || !finite || !QRectF(editor->rect()).contains(editorPoint))
        return 0;
    if (m_dropKind == DropEffect) {
        OvRenderRectBase *rect = effectTargetAt(editorPoint);
        auto *file = rect ? dynamic_cast<OvProgramFileItem *>(rect->info().owner) : nullptr;
        if (auto *effect = qobject_cast<OvEffectMediaItem *>(media); effect && file)
            OvProgramFileEffects::executeAddEffect(file, effect->effectPack());
        return 0;
    }
    m_dropKind = dropKindAt(editorPoint);
    const bool replacing = m_dropKind == DropReplace && replaceableFileAt(editorPoint)
                           && typeTrait(effectiveType(media), 0);
    return (!refuseAdd || replacing) ? -1 : 2;
}

void OvProgramEditWidget::onDropFileToCanvars(const QString &mediaId, const QPointF &editorPoint,
                                              const QPointF &canvasPoint)
{
    OvMediaItemBase *media = libraryItem(mediaId);
    OvRenderEditWidget *editor = renderEditWidget();
    if (!media || !editor)
        return;
    // A remote client names the canvas point: one that is no number places nothing.
    if (!std::isfinite(canvasPoint.x()) || !std::isfinite(canvasPoint.y())) {
        qCWarning(lcProgramEditor, "remote drop refused: the canvas point is not a number");
        return;
    }
    const int type = effectiveType(media);
    switch (m_dropKind) {
    case DropPlace:
        addMedia(media, canvasPoint);
        break;
    case DropFillOutput: {
        OvMonitorItem *output = nullptr;
        if (typeTrait(type, 6))
            if (OvMonitorManager *outputs = OvMonitorManager::instance())
                for (OvMonitorItem *candidate : outputs->monitors())
                    if (!candidate->getInfo().bClosed
                        && OvPointRectGeometry::containsPoint(candidate->getInfo().position,
                                                              OvPointRectGeometry::fromQPointF(canvasPoint))) {
                        output = candidate;
                        break;
                    }
        if (!(output && fillOutput(media, output)) && !typeTrait(type, 6))
            addMedia(media, canvasPoint);
        break;
    }
    case DropReplace: {
        OvProgramFileItem *file = replaceableFileAt(editorPoint);
        if (file && typeTrait(type, 0))
            replaceMedia(file, media);
        else
            addMedia(media, canvasPoint);
        break;
    }
    default:
        break;
    }
    editor->setFocus();
}
