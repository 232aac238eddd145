#include "programs/W6ProgramItem.h"

#include "programs/OvProgramLayerItem.h"
#include "programs/OvProgramLog.h"
#include "stage/OvPointRectGeometry.h"
#include "programs/OvProgramSingleFile.h"
#include "programs/OvScreenAreas.h"
#include "programs/OvStageItem.h"
#include "programs/OvStages.h"
#include "programs/OvSwitchDetector.h"
#include "stage/OvRenderEffectObj.h"
#include "stage/OvRenderRectBase.h"

#include "media/OvMediaItemBase.h"
#include "media/st_VirtualMediaStru.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "ovconfig/OvConfiger.h"
#include "w6/IW6Func.h"
#include "w6/W6Manager.h"

#include <QtMath>

const QString W6ProgramItem::realStageGuid = QStringLiteral("{30ADCC20-7745-4EF4-A0C0-0EC15BFD740C}");
const QString W6ProgramItem::previewStageGuid = QStringLiteral("{0707F2BA-3C29-49E9-929E-302A33AF785F}");

namespace {

IW6Func *device()
{
    return W6Manager::instance()->device();
}

bool mousePressedInW6Canvas()
{
    return OvConfiger::instance()->getConfigBool(QStringLiteral("RT_MousePressInW6Canvas"));
}

// The file's first render effect of the type, or an invalid pack. The
// rectangle's effect holds the parameters as the last change left them (a
// modify changes it, not the pack the effect was added from); a file
// without one has only its record.
OvDataPack effectOfType(const OvProgramFileItem *file, int type)
{
    if (OvRenderEffectObj *live = file->hasRect() ? file->renderRect()->renderEffectObj(type) : nullptr) {
        OvDataPack effect;
        effect.setValue(QStringLiteral("type"), type);
        for (const RenderEffectParam &param : live->getParams())
            effect.setValue(param.name, param.value);
        return effect;
    }
    const OvDataPack effects = file->record().effects;
    if (!effects.isValid())
        return OvDataPack::nullHandle();
    for (const OvDataPack &effect : effects.children())
        if (effect.value(QStringLiteral("type")).toInt() == type)
            return effect;
    return OvDataPack::nullHandle();
}

// The media's own size where its kind reports one (a network stream learns
// it late), else the size the file's record took from the media.
void sourceSize(OvProgramFileItem *file, int &width, int &height)
{
    auto *single = dynamic_cast<OvProgramSingleFile *>(file);
    if (single && single->media()) {
        single->media()->resolution(width, height);
        if (width >= 0 && height >= 0)
            return;
    }
    width = file->record().width;
    height = file->record().height;
}

} // namespace

W6ProgramItem::W6ProgramItem(const QString &guid, const QString &name)
    : OvProgramItem(guid, name)
{
    OvMsgEngine *bus = OvMsgEngine::instance();
    for (int id : {int(OvProgramLayerItem::MsgFileRemoved), int(MsgFileReady), int(MsgFileChanged),
                   int(MsgFileOrder), int(MsgFileEffects), int(MsgRectChanged)})
        bus->subscribe(this, id);
}

W6ProgramItem::~W6ProgramItem() = default;

int W6ProgramItem::w6WinMode() const
{
    OvStageItem *stage = performStage();
    return stage && stage->guid() == previewStageGuid ? 1 : 0;
}

int W6ProgramItem::windowIndex(const OvProgramFileItem *file) const
{
    // Windows are numbered on the W6 stage of the operating mode; a program
    // that stage does not list (or before the stage area is installed) uses
    // its own stage, then its own file order.
    const bool realMode = OvConfiger::instance()->getConfigBool(QStringLiteral("RealMode"));
    int index = -1;
    if (OvStageItem *stage = OvStages::shared()->stage(realMode ? realStageGuid : previewStageGuid))
        index = stage->indexOfFile(file);
    if (index < 0 && performStage())
        index = performStage()->indexOfFile(file);
    return index < 0 ? getFileIndexInProgram(file) : index;
}

bool W6ProgramItem::ownsFile(const OvProgramFileItem *file) const
{
    return file && file->program() == this;
}

OvProgramFileItem *W6ProgramItem::fileOfRect(const void *rect) const
{
    return getOneFile([rect](OvProgramFileItem *file) { return file->hasRect() && file->renderRect() == rect; });
}

void W6ProgramItem::w6WindowCutInfo(OvProgramFileItem *file, int &left, int &up, int &right, int &down) const
{
    left = up = right = down = 0;
    if (!file)
        return;
    if (file->mediaType() & kVirtualKind) {
        virtualCut(file, left, up, right, down);
        return;
    }
    const OvDataPack clip = effectOfType(file, kClipEffect);
    if (!clip.isValid())
        return;
    const st_ProgramFileInfoStru &record = file->record();
    up = qRound(clip.value(QStringLiteral("up")).toDouble() * record.height);
    down = qRound(clip.value(QStringLiteral("down")).toDouble() * record.height);
    left = qRound(clip.value(QStringLiteral("left")).toDouble() * record.width);
    right = qRound(clip.value(QStringLiteral("right")).toDouble() * record.width);
}

void W6ProgramItem::virtualCut(const OvProgramFileItem *file, int &left, int &up, int &right, int &down)
{
    // The window shows the part of the first output the item's screen lies
    // on; the cut is how far the screen stays inside that output's edges.
    auto *single = dynamic_cast<const OvProgramSingleFile *>(file);
    const auto record =
        single && single->media() ? std::dynamic_pointer_cast<st_VirtualMediaStru>(single->media()->record()) : nullptr;
    PointRect area{};
    if (!record || !OvScreenAreas::shared()->screenArea(record->screenID, &area))
        return;
    for (const PointRect &output : OvScreenAreas::shared()->outputAreas()) {
        if (!OvPointRectGeometry::overlapsInside(area, output))
            continue;
        left = int(area.pt[0].x - output.pt[0].x);
        up = int(area.pt[0].y - output.pt[0].y);
        right = int(output.pt[3].x - area.pt[3].x);
        down = int(output.pt[3].y - area.pt[3].y);
        return;
    }
}

bool W6ProgramItem::windowRecord(OvProgramFileItem *file, W6WindowRecord &record) const
{
    int width = -1;
    int height = -1;
    sourceSize(file, width, height);
    if (width < 0 || height < 0)
        return false;
    const PointRect at = file->hasRect() ? file->renderRectPosition() : file->record().position;
    record.left = int32_t(at.pt[0].x);
    record.top = int32_t(at.pt[0].y);
    record.right = int32_t(at.pt[1].x);
    record.bottom = int32_t(at.pt[2].y);
    record.sourceWidth = width;
    record.sourceHeight = height;
    record.index = windowIndex(file);
    int left = 0, up = 0, right = 0, down = 0;
    w6WindowCutInfo(file, left, up, right, down);
    record.cutLeft = left;
    record.cutUp = up;
    record.cutRight = right;
    record.cutDown = down;
    return true;
}

bool W6ProgramItem::openW6Window4ProgFile(OvProgramFileItem *file)
{
    W6WindowRecord record;
    if (!file || !windowRecord(file, record))
        return false;
    record.signal = 0;
    record.alpha = 255;
    m_windows.insert(file, record.index);
    if (IW6Func *w6 = device())
        w6->openWindow(w6WinMode(), record);
    return true;
}

void W6ProgramItem::changeWindowProperty4W6(OvProgramFileItem *file)
{
    if (!file || isPending(file) || !file->hasRect())
        return;
    W6WindowRecord record;
    if (!windowRecord(file, record))
        return;
    record.signal = file->record().lostSigSrcState != 0 ? 1 : 0;
    record.alpha = 255;
    const OvDataPack hsla = effectOfType(file, kHslaEffect);
    if (hsla.isValid()) {
        // Whole percent to 0..255 in integers: times 2.55 in floating point
        // made full opacity 254.
        const int percent = qBound(0, qRound(hsla.value(QStringLiteral("alpha")).toDouble() * 100), 100);
        record.alpha = percent * 255 / 100;
    }
    if (IW6Func *w6 = device()) {
        w6->changeWindowProperty(w6WinMode(), record);
        w6->applyChanges(kApplyWindows);
    }
}

bool W6ProgramItem::write2W6()
{
    for (OvProgramFileItem *file : getAllFiles())
        openW6Window4ProgFile(file);
    return true;
}

HRESULT W6ProgramItem::play(qint64 clock)
{
    if (IW6Func *w6 = device(); w6 && m_sync)
        w6->play();
    return OvProgramItem::play(clock);
}

HRESULT W6ProgramItem::pause(qint64 clock)
{
    if (IW6Func *w6 = device(); w6 && m_sync)
        w6->pause();
    return OvProgramItem::pause(clock);
}

bool W6ProgramItem::addProgFile(OvProgramLayerItem *layer, const FilePtr &file, bool visible)
{
    const int switchType = OvSwitchDetector::instance()->switchType();
    if (switchType == OvSwitchDetector::FileReplace)
        m_pending.append(file.get());
    OvProgramItem::addProgFile(layer, file, visible);
    if (m_sync && switchType != OvSwitchDetector::Output)
        openW6Window4ProgFile(file.get());
    return true;
}

void W6ProgramItem::closeWindow(OvProgramFileItem *file)
{
    m_pending.removeAll(file);
    const auto window = m_windows.constFind(file);
    if (window == m_windows.constEnd())
        return;
    const int index = window.value();
    m_windows.erase(window);
    if (IW6Func *w6 = device(); w6 && m_sync) {
        w6->closeWindow(w6WinMode(), index);
        w6->applyChanges(kApplyWindows);
    }
}

void W6ProgramItem::customEvent(QEvent *event)
{
    const int id = int(event->type());
    const auto *any = dynamic_cast<OvAnyDataEvent *>(event);
    const auto *data = dynamic_cast<OvDataEvent *>(event);
    auto *sentFile = any ? dynamic_cast<OvProgramFileItem *>(any->sender()) : nullptr;
    switch (id) {
    case MsgFileReady:
        if (auto *file = data ? static_cast<OvProgramFileItem *>(data->data()) : nullptr; file && ownsFile(file)) {
            m_pending.removeAll(file);
            if (m_sync)
                changeWindowProperty4W6(file);
        }
        return;
    case OvProgramLayerItem::MsgFileRemoved:
        // The file is out of its layer already; only the window map knows it.
        if (data)
            closeWindow(static_cast<OvProgramFileItem *>(data->data()));
        return;
    case MsgFileChanged: {
        // The file sends its flags as a 64-bit word.
        const qint64 *wide = any ? any->valueAs<qint64>() : nullptr;
        const int *narrow = any ? any->valueAs<int>() : nullptr;
        const qint64 flags = wide ? *wide : narrow ? *narrow : 0;
        if (m_sync && flags == kPlacementChanged && ownsFile(sentFile))
            changeWindowProperty4W6(sentFile);
        return;
    }
    case MsgFileOrder: {
        const auto *order = any ? any->valueAs<OvFileOrderChange>() : nullptr;
        if (m_sync && order && ownsFile(order->file)) {
            if (IW6Func *w6 = device()) {
                w6->updateWindowOrder(w6WinMode(), order->second, order->first);
                w6->applyChanges(kApplyWindows);
            }
        }
        return;
    }
    case MsgFileEffects:
        if (m_sync && !mousePressedInW6Canvas() && ownsFile(sentFile))
            changeWindowProperty4W6(sentFile);
        return;
    case MsgRectChanged:
        if (m_sync && !mousePressedInW6Canvas() && data)
            if (OvProgramFileItem *file = fileOfRect(data->data()))
                changeWindowProperty4W6(file);
        return;
    default:
        OvProgramItem::customEvent(event);
    }
}
