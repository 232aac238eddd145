// A render rectangle's sub-frames and grid cells.
#include "stage/OvRenderRectBase.h"

#include "stage/OvAbstractRenderObject.h"
#include "stage/OvPointRectGeometry.h"
#include "stage/OvPointRectMapper.h"
#include "stage/OvRenderRectFrame.h"

#include "media/OvVideoPlayerLoader.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IOrvaneRenderItem.h"
#include "interfaces/IVideoPlayerCOM.h"

namespace {

IOrvaneFrame *createFrameObject(const FRAME_PROPERTY &property, const QString &name)
{
    IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player();
    IOrvaneFrame *frame = nullptr;
    if (!core || FAILED(core->CreateFrame(&frame)) || !frame)
        return nullptr;
    frame->SetFrameInfo(&property);
    frame->SetName(name.toStdWString().c_str());
    return frame;
}

// Grid cells are drawn in violet, outlined, in the normal state.
constexpr FRAME_PROPERTY gridCellProperty{0xff8034ddu, 1, FRAME_MODEL_OUTLINE, 0.0f, 0, 0, 0};

// The role travels in frameCreateSignal, also across threads.
const int subFrameRoleType = qRegisterMetaType<OvRenderRectBase::SubFrameRole>();

void requestRefresh()
{
    if (IVideoPlayerCOM *core = OvVideoPlayerLoader::instance()->player())
        core->RequestRefresh();
}

} // namespace

QString OvRenderRectBase::subFrameRoleName(SubFrameRole role)
{
    static const QMap<SubFrameRole, QString> names{{Border, QStringLiteral("边框")},
                                                   {TextMask, QStringLiteral("文本蒙层")}};
    return names.value(role);
}

bool OvRenderRectBase::addSubFrame(SubFrameRole role, const FRAME_PROPERTY &property, OvAbstractRenderObject *target)
{
    if (m_subFrames.contains(role))
        return true;
    if (!target || (target->kind() != OvAbstractRenderObject::CanvasKind
                    && target->kind() != OvAbstractRenderObject::WindowKind))
        return false;
    const bool onCanvas = target->kind() == OvAbstractRenderObject::CanvasKind;
    IOrvaneFrame *frame = createFrameObject(property, QStringLiteral("#Frame#%1").arg(subFrameRoleName(role)));
    if (!frame)
        return false;

    st_RenderRectInfo frameInfo;
    frameInfo.source = frame;
    frameInfo.destination = target;
    frameInfo.sourceKind = st_RenderRectInfo::SourceFrame;
    frameInfo.coordinateSpace = onCanvas ? st_RenderRectInfo::CanvasSpace : st_RenderRectInfo::WindowSpace;
    frameInfo.visible = m_info.visible;
    if (frameInfo.coordinateSpace == m_info.coordinateSpace)
        frameInfo.dstRect = dstRect();
    else if (m_info.mapper)
        frameInfo.dstRect = onCanvas ? m_info.mapper->mapToCanvas(dstRect()) : m_info.mapper->mapToView(dstRect());

    auto *frameRect = new OvRenderRectFrame(frameInfo, property);
    m_subFrames.insert(role, frameRect);
    frameRect->setFrameProperty(property);
    frameRect->setSilence(true);
    frameRect->setName(QStringLiteral("#Frame#") + name() + QLatin1Char('_') + subFrameRoleName(role));
    frameRect->setAutoDeleteSrcObj(true);
    emit frameCreateSignal(role);
    return true;
}

bool OvRenderRectBase::isFrameVisible(SubFrameRole role) const
{
    const OvRenderRectFrame *frame = m_subFrames.value(role);
    return frame && frame->isVisible();
}

void OvRenderRectBase::setFrameVisible(SubFrameRole role, bool visible)
{
    OvRenderRectFrame *frame = m_subFrames.value(role);
    if (!frame)
        return;
    frame->setVisible(visible, true);
    requestRefresh();
    if (role == Border)
        notify(MsgBorderFrameChanged);
}

void OvRenderRectBase::setFrameMode(SubFrameRole role, tagEFrameModel mode)
{
    if (OvRenderRectFrame *frame = m_subFrames.value(role)) {
        FRAME_PROPERTY property = frame->frameProperty();
        property.frameModel = mode;
        frame->setFrameProperty(property);
    }
}

void OvRenderRectBase::setFrameProperty(SubFrameRole role, const FRAME_PROPERTY &property)
{
    if (OvRenderRectFrame *frame = m_subFrames.value(role))
        frame->setFrameProperty(property);
}

void OvRenderRectBase::setSelected(bool selected)
{
    if (OvRenderRectFrame *frame = m_subFrames.value(Border)) {
        FRAME_PROPERTY property = frame->frameProperty();
        property.borderWidth = selected ? 3 : 1;
        frame->setFrameProperty(property);
    }
}

void OvRenderRectBase::setEditEnabled(bool on)
{
    OvRenderRectFrame *frame = m_subFrames.value(Border);
    if (!frame)
        return;
    m_info.editEnabled = on;
    FRAME_PROPERTY property = frame->frameProperty();
    property.handleFlags &= ~3;
    if (on)
        property.handleFlags |= int32_t(frame->editModeBits());
    frame->setFrameProperty(property);
    requestRefresh();
}

void OvRenderRectBase::setEditMode(int mode)
{
    OvRenderRectFrame *frame = m_subFrames.value(Border);
    if (!frame)
        return;
    const quint64 bits = (frame->editModeBits() & ~quint64(3)) | quint64(quint32(mode));
    frame->setEditModeBits(bits);
    FRAME_PROPERTY property = frame->frameProperty();
    property.handleFlags = int32_t(quint32(bits));
    if (!m_info.editEnabled)
        property.handleFlags &= ~3;
    frame->setFrameProperty(property);
}

void OvRenderRectBase::setFPSSource(IOrvaneRenderObject *source)
{
    if (m_info.sourceKind == st_RenderRectInfo::SourceFrame && m_info.source)
        static_cast<IOrvaneFrame *>(m_info.source)->SetFPSSource(source);
}

void OvRenderRectBase::setFPSVisible(bool visible)
{
    if (m_info.sourceKind == st_RenderRectInfo::SourceFrame && m_info.source)
        static_cast<IOrvaneFrame *>(m_info.source)->SetFPSVisible(visible ? 1 : 0);
}

PointRect OvRenderRectBase::mapGridRegionToRect(const st_RenderRectGridItem &item)
{
    float width = 0, height = 0;
    sizeOfDst(width, height);
    return OvPointRectGeometry::makeRotatedPointRect({width * item.x, height * item.y}, 0, width * item.width,
                                                     height * item.height);
}

PointRect OvRenderRectBase::gridRect(OvRenderRectFrame *cell)
{
    const auto it = m_gridCells.constFind(cell);
    if (it == m_gridCells.constEnd())
        return PointRect{};
    PointRect area = mapGridRegionToRect(it.value());
    const DPOINT corner = dstRect().pt[0];
    OvPointRectGeometry::translate(area, float(corner.x), float(corner.y));
    return area;
}

bool OvRenderRectBase::cellDestination(const st_RenderRectGridItem &item, PointRect &cellRect)
{
    if (!m_info.mapper || m_info.coordinateSpace == st_RenderRectInfo::RealTextureSpace)
        return false;
    PointRect area = mapGridRegionToRect(item);
    const DPOINT corner = dstRect().pt[0];
    OvPointRectGeometry::translate(area, float(corner.x), float(corner.y));
    cellRect = m_info.coordinateSpace == st_RenderRectInfo::CanvasSpace ? m_info.mapper->mapToView(area) : area;
    return true;
}

OvRenderRectBase *OvRenderRectBase::addGrid(const st_RenderRectGridItem &item)
{
    OvRenderRectFrame *border = m_subFrames.value(Border);
    if (!border)
        return nullptr;
    IOrvaneFrame *frame = createFrameObject(gridCellProperty, QStringLiteral("Grid_") + item.name);
    if (!frame)
        return nullptr;

    st_RenderRectInfo cellInfo;
    cellInfo.source = frame;
    cellInfo.destination = border->info().destination;
    cellInfo.sourceKind = st_RenderRectInfo::SourceFrame;
    cellInfo.coordinateSpace = st_RenderRectInfo::WindowSpace;
    cellInfo.visible = m_info.visible;
    cellDestination(item, cellInfo.dstRect);

    auto *cell = new OvRenderRectFrame(cellInfo, gridCellProperty);
    const QString targetName = cellInfo.destination ? cellInfo.destination->name() : QString();
    cell->setName(QStringLiteral("#Grid#Frame[Grid]->Window[%1]").arg(targetName));
    cell->setAutoDeleteSrcObj(true);
    if (cell->frameText(gridLabelTextId).isEmpty())
        cell->addFrameText(gridLabelTextId, item.name, 16, 0xff666666u, 0xffffffu, 3, 3, true);
    m_gridCells.insert(cell, item);
    return cell;
}

void OvRenderRectBase::clearGrid()
{
    const auto cells = m_gridCells.keys();
    m_gridCells.clear();
    for (OvRenderRectFrame *cell : cells) {
        cell->destroy();
        delete cell;
    }
}

void OvRenderRectBase::updateGrid()
{
    for (auto it = m_gridCells.constBegin(); it != m_gridCells.constEnd(); ++it) {
        OvRenderRectFrame *cell = it.key();
        cellDestination(it.value(), cell->dstRect());
        cell->update(false);
    }
}

void OvRenderRectBase::placeSubFrames()
{
    for (OvRenderRectFrame *frame : std::as_const(m_subFrames)) {
        const int space = frame->info().coordinateSpace;
        PointRect area = dstRect();
        if (space != m_info.coordinateSpace) {
            if (!m_info.mapper || space == st_RenderRectInfo::RealTextureSpace)
                continue;
            area = space == st_RenderRectInfo::WindowSpace ? m_info.mapper->mapToView(area)
                                                            : m_info.mapper->mapToCanvas(area);
        }
        frame->info().angle = m_info.angle;
        frame->dstRect() = area;
        frame->update(false);
    }
}

void OvRenderRectBase::showGridCells(bool visible)
{
    for (OvRenderRectFrame *cell : m_gridCells.keys()) {
        if (IOrvaneRenderItem *item = cell->renderItem())
            item->SetVisible(visible);
    }
}

void OvRenderRectBase::destroyFrames()
{
    clearGrid();
    const auto frames = m_subFrames.values();
    m_subFrames.clear();
    for (OvRenderRectFrame *frame : frames) {
        frame->destroy();
        delete frame;
    }
}
