// The editor's rectangles on the canvases: making one for an output or a
// screen with its frame label, and binding the mapping, layout and vertex
// fields and the record's rows to it.
#include "displays/OvMonitorEditWidget.h"

#include "displays/OvPaintedFieldRow.h"
#include "displays/OvMonitorListRow.h"
#include "displays/OvMonitorRowDelegate.h"
#include "displays/OvMonitorManager.h"
#include "stage/OvParamField.h"
#include "stage/OvRenderFreeze.h"
#include "displays/OvScreenItem.h"
#include "kit/OvOrderListWidget.h"
#include "media/OvVideoPlayerLoader.h"
#include "msgbus/OvAnyDataEvent.h"
#include "msgbus/OvMsgEngine.h"
#include "programs/OvProgramFileItem.h"
#include "programs/OvProgramItem.h"
#include "programs/OvStageItem.h"
#include "stage/OvCanvasItem.h"
#include "stage/OvRenderEditWidget.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "stage/OvRenderRectManager.h"
#include "stage/OvRenderWindow.h"
#include "stage/OvStageManager.h"
#include "widgets/OvButtonStyle.h"
#include "singleton/Instance.h"

#include "interfaces/IOrvaneFrame.h"
#include "interfaces/IVideoPlayerCOM.h"

#include <QSpinBox>

namespace {
IVideoPlayerCOM *player()
{
    return OvVideoPlayerLoader::instance()->player();
}

} // namespace

// ------------------------------------------------------------ rectangles

OvRenderRectBase *OvMonitorEditWidget::createRect(OvRenderEditWidget *canvas, const st_MonitorInfoStru &info,
                                                 const PointRect &corners, float angle, int group,
                                                 quint32 borderColour, bool visible)
{
    OvStageItem *stage = canvas->stage();
    OvCanvasItem *background = stage ? stage->background() : nullptr;
    IOrvaneFrame *frame = nullptr;
    if (IVideoPlayerCOM *core = player())
        if (FAILED(core->CreateFrame(&frame)))
            frame = nullptr;
    st_RenderRectInfo record;
    record.owner = this;
    record.source = frame;
    record.sourceKind = st_RenderRectInfo::SourceFrame;
    record.destination = background;
    record.coordinateSpace = st_RenderRectInfo::CanvasSpace;
    record.srcRect = corners;
    record.dstRect = corners;
    record.mapper = canvas;
    record.visible = visible;
    record.group = group;
    record.angle = angle;
    OvRenderRectBase *rect = OvRenderRectManager::instance()->addRenderRect(record);
    if (!rect)
        return nullptr;
    rect->setAutoDeleteSrcObj(true);
    rect->setName(QStringLiteral("Frame[%1]->Canvas[%2]").arg(info.name, background ? background->name() : QString()));
    FRAME_PROPERTY border = OvRenderRectFrame::defaultProperty();
    border.borderColor = borderColour;
    border.rotation = angle;
    rect->addSubFrame(OvRenderRectBase::Border, border, canvas->viewWindow());
    if (!visible)
        rect->setFrameVisible(OvRenderRectBase::Border, false);
    return rect;
}

void OvMonitorEditWidget::addFrameLabel(OvRenderRectBase *rect, const QString &text, int hPlace, int vPlace, bool visible)
{
    if (OvRenderRectFrame *border = rect->subFrame(OvRenderRectBase::Border))
        border->addFrameText(0, text, 16, 0xFFFFFFFFu, 0x00FFFFFFu, hPlace, vPlace, visible);
}

void OvMonitorEditWidget::bindMapWidgets(OvRenderRectBase *rect)
{
    using T = OvRenderRectBase;
    const OvPaintedFieldRow *row = ui.frame_msMapEditPos;
    rect->bindParamWidget(T::TopLeftX, row->field(QStringLiteral("spinBox_left_x")), {});
    rect->bindParamWidget(T::TopLeftY, row->field(QStringLiteral("spinBox_left_y")), {});
    rect->bindParamWidget(T::Width, row->field(QStringLiteral("spinBox_left_w")), {});
    rect->bindParamWidget(T::Height, row->field(QStringLiteral("spinBox_left_h")), {});
}

void OvMonitorEditWidget::bindLayoutWidgets(OvRenderRectBase *rect)
{
    using T = OvRenderRectBase;
    const QList<QPair<T::RenderParamType, OvParamField *>> bindings{
        {T::TopLeftX, ui.frame_pos->field(QStringLiteral("spin_right_x"))},
        {T::TopLeftY, ui.frame_pos->field(QStringLiteral("spin_right_y"))},
        {T::Width, ui.frame_size->field(QStringLiteral("spin_right_w"))},
        {T::Height, ui.frame_size->field(QStringLiteral("spin_right_h"))},
        {T::Angle, ui.frame_rotate->field(QStringLiteral("spin_right_angle"))}};
    for (const auto &binding : bindings)
        rect->bindParamWidget(binding.first, binding.second, {});
    bindVertexWidgets(rect);
}

// Nothing to bind while the four-corner page is not made.
void OvMonitorEditWidget::bindVertexWidgets(OvRenderRectBase *rect)
{
    if (!ui.hasVertexPage())
        return;
    using T = OvRenderRectBase;
    const QList<QPair<T::RenderParamType, QSpinBox *>> bindings{
        {T::TopLeftX, ui.spin_p1_x},     {T::TopLeftY, ui.spin_p1_y},     {T::TopRightX, ui.spin_p2_x},
        {T::TopRightY, ui.spin_p2_y},    {T::BottomRightX, ui.spin_p3_x}, {T::BottomRightY, ui.spin_p3_y},
        {T::BottomLeftX, ui.spin_p4_x},  {T::BottomLeftY, ui.spin_p4_y}};
    for (const auto &binding : bindings)
        rect->bindParamWidget(binding.first, binding.second, {});
}

// A record's fields are bound to its rectangles when it first becomes
// current: a rectangle's bound fields follow it only while it is its
// canvas's current one, so binding every screen's rectangles at load made
// some nine hundred bindings on 64 screens that no record used yet.
// Binding again is a no-op.
void OvMonitorEditWidget::bindRecordFields(const Record &record)
{
    if (!record)
        return;
    if (record->mapRect)
        bindMapWidgets(record->mapRect);
    if (record->layoutRect)
        bindLayoutWidgets(record->layoutRect);
}

// The rows are painted by their lists; a click on a row or on one of its
// buttons comes back with the row's record id.
void OvMonitorEditWidget::connectRows()
{
    m_monitorRows = new OvMonitorRowDelegate(ui.listWidget_monitor, false);
    m_screenRows = new OvMonitorRowDelegate(ui.listWidget_screen, true);
    for (OvMonitorRowDelegate *rows : {m_monitorRows, m_screenRows})
        connect(rows, &OvMonitorRowDelegate::rowClicked, this,
                [this](int id) { selectRecord(m_itemRecords.value(id)); });
    connect(m_monitorRows, &OvMonitorRowDelegate::deleteClicked, this, &OvMonitorEditWidget::onDeleteMonitor);
    connect(m_screenRows, &OvMonitorRowDelegate::deleteClicked, this, &OvMonitorEditWidget::onDeleteScreen);
    connect(m_monitorRows, &OvMonitorRowDelegate::visibilityClicked, this, &OvMonitorEditWidget::onItemEnabledChanged);
}
