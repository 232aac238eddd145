// What the engine draws of its own: statistics pictures of debug objects, the
// test pixels of output windows, the sync test pattern, the watermark, the
// measured frame rate and the decorations of editor frames.
#include "engine/CProgramListRender.h"

#include "engine/CRenderDebug.h"
#include "engine/CRenderFrame.h"
#include "engine/CRenderItem.h"
#include "engine/CRenderTarget.h"
#include "engine/OvFrameDrawChanges.h"
#include "engine/OvPointRectMath.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {
std::atomic<uint8_t> g_heartbeat{0};

constexpr int32_t kStatisticsWidth = 640;
constexpr int32_t kStatisticsHeight = 480;
constexpr uint32_t kStatisticsBackground = 0x6f000000u;
constexpr uint32_t kOverlayTextColor = 0xff00ffffu;
constexpr uint32_t kSyncLineColor = 0xff00ff00u;
constexpr uint32_t kGuideLineColor = 0xff009f00u;
constexpr uint32_t kPeriodGraphColor = 0xffff0000u;
constexpr uint32_t kStepGraphColor = 0xffffff00u;
constexpr int32_t kHistoryColumns = 320;
constexpr int32_t kDigitPictures[10] = {237, 228, 229, 230, 231, 232, 233, 234, 235, 236};
constexpr int32_t kWarningDigitPictures[10] = {247, 238, 239, 240, 241, 242, 243, 244, 245, 246};

std::wstring overlayWide(const char* text)
{
    return QString::fromUtf8(text).toStdWString();
}

// The request a frame label is drawn with, made once: its technique name
// is longer than a short string holds, and a wall draws thousands of labels.
const DrawRequest& labelRequest(bool twoD)
{
    static const DrawRequest flat = [] {
        DrawRequest request;
        request.technique = "TextureColor_2D_Tech";
        return request;
    }();
    static const DrawRequest placed = [] {
        DrawRequest request;
        request.technique = "TextureColor_3D_Tech";
        return request;
    }();
    return twoD ? flat : placed;
}

} // namespace

uint8_t CProgramListRender::HeartbeatValue()
{
    return g_heartbeat.load();
}

void CProgramListRender::drawBuiltIn(int32_t resource, const PointRect& dest, const char* technique)
{
    const RenderObjectId picture = BuiltInPicture(resource);
    if (!picture)
        return;
    DrawRequest request;
    request.technique = technique;
    const PointRect whole{};
    m_renderer->DrawTexture(picture, &whole, &dest, &request);
}

RenderObjectId CProgramListRender::fontOfHeight(int32_t height)
{
    if (height == 16)
        return m_fontArial;
    auto it = m_fontMap.find(height);
    if (it != m_fontMap.end())
        return it->second;
    RenderObjectId font = 0;
    if (!m_renderer->CreateFont(L"Arial", height, 0, &font))
        return 0;
    m_fontMap[height] = font;
    return font;
}

// ---- statistics pictures -------------------------------------------------------------------

void CProgramListRender::DrawStatisticsOverlays()
{
    for (IOrvaneRenderDebug* d : m_debugs) {
        auto* debug = static_cast<CRenderDebug*>(d);
        if (!debug->Texture()) {
            RenderObjectId id = 0;
            if (!m_renderer->CreateTexture(kStatisticsWidth, kStatisticsHeight, 1, 1, &id))
                continue;
            debug->SetTexture(id);
        }
        auto* media = dynamic_cast<IOrvaneMedia*>(debug->CommittedObject());
        if (!media || !dynamic_cast<IFileRender*>(debug->CommittedObject()))
            continue;
        m_renderer->SetRenderTarget(RENDER_TARGET_TEXTURE, debug->Texture());
        m_renderer->Clear(kStatisticsBackground);
        m_composeMovesWithTime = true;
        BSTR statistics = nullptr;
        media->GetStatistics(&statistics);
        const std::string source = statistics ? QString::fromWCharArray(statistics).toStdString() : std::string();
        SysFreeString(statistics);
        const OvRenderStatistics::Published p = m_statistics.Current();
        char text[2048];
        std::snprintf(text, sizeof text, "%s\nRT:%lld\nCT:%lld\nFPS:%.2f/%.2f\nT:%d P:%d SP:%d R:%d", source.c_str(),
                      static_cast<long long>(m_frameEnd), static_cast<long long>(m_frameClock),
                      static_cast<double>(m_statistics.GlobalFps()), static_cast<double>(m_outputFrameRate.load()),
                      p.totalTime, p.presentTime, p.sleepBeforePresent, p.renderTime);
        TextPlacement placement{};
        placement.color = kOverlayTextColor;
        placement.hAlign = 1;
        placement.vAlign = 4;
        placement.area = OvPointRectMath::Rectangle(0, 0, kStatisticsWidth, kStatisticsHeight);
        m_renderer->DrawText(m_fontConsolas, overlayWide(text).c_str(), &placement);
    }
}

// ---- test pixels ---------------------------------------------------------------------------

void CProgramListRender::DrawTestSignals(CRenderTarget* window)
{
    const RENDER_TARGET_SETTINGS& s = window->Committed();
    if (!s.preventCrash && !s.syncTimestamp && !s.printOutputDisplayNo)
        return;
    int32_t w = 0, h = 0;
    windowSize(window, &w, &h);
    const int32_t rows = s.spliceRow > 0 && s.spliceColumn > 0 ? s.spliceRow : 1;
    const int32_t columns = s.spliceRow > 0 && s.spliceColumn > 0 ? s.spliceColumn : 1;
    const int32_t cellWidth = w / columns, cellHeight = h / rows;
    m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, window->TargetTexture());
    const uint8_t heartbeat = g_heartbeat.load();
    const uint32_t clock16 = static_cast<uint32_t>(m_frameClock) & 0xffffu;
    for (int32_t row = 0; row < rows; ++row) {
        for (int32_t column = 0; column < columns; ++column) {
            const int32_t right = (column + 1) * cellWidth;
            const int32_t top = row * cellHeight;
            if (s.preventCrash) {
                const FillRect pixel{right - 1, top, right, top + 1};
                m_renderer->FillRects(&pixel, 1, 0xff000000u | (uint32_t(heartbeat) << 16) | 0x4d4bu);
            }
            if (s.syncTimestamp || s.printOutputDisplayNo) {
                const FillRect pixel{right - 2, top, right - 1, top + 1};
                const uint32_t number = static_cast<uint32_t>(s.outputDisplayNo) & 0xffu;
                m_renderer->FillRects(&pixel, 1, 0xff000000u | (number << 16) | clock16);
            }
        }
    }
    g_heartbeat.store(static_cast<uint8_t>((heartbeat + 3) % 255));
}

// ---- test overlays -------------------------------------------------------------------------

void CProgramListRender::DrawTestOverlays()
{
    for (IOrvaneRenderTarget* t : m_targets) {
        auto* target = static_cast<CRenderTarget*>(t);
        if (target->BindKind() != TARGET_WINDOW || !target->TargetTexture())
            continue;
        const RENDER_TARGET_SETTINGS& s = target->Committed();
        int32_t w = 0, h = 0;
        windowSize(target, &w, &h);
        m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, target->TargetTexture());
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        if (s.waterMark)
            drawBuiltIn(217, OvPointRectMath::Rectangle(0, 0, w, h));
        if (s.testOutput) {
            m_composeMovesWithTime = true;
            // Rates below 1 count as 1 in every division.
            const double rate = std::max(1.0, static_cast<double>(m_outputFrameRate.load()));
            const int64_t ms = ((m_frameClock % 1000) + 1000) % 1000;
            const uint32_t f = static_cast<uint32_t>((ms + 5) * rate / 1000.0);
            char text[128];
            std::snprintf(text, sizeof text, "开始 【%02d】  ", f);
            clockLog(text);
            const bool across = s.testLineDirect != 0;
            const double p = f * ((across ? h : w) / rate);
            PointList line;
            if (across)
                line = {DPOINT{0, p}, DPOINT{static_cast<double>(w), p}};
            else
                line = {DPOINT{p, 0}, DPOINT{p, static_cast<double>(h)}};
            const LineStyle green{kSyncLineColor, 6};
            m_renderer->DrawPolygon(&line, &green);
            TextPlacement placement{};
            placement.color = kOverlayTextColor;
            placement.hAlign = 3;
            placement.vAlign = 3;
            placement.area = across ? OvPointRectMath::Rectangle(0, p, w, p + 120)
                                    : OvPointRectMath::Rectangle(p, h / 2.0, p + 120, h / 2.0 + 120);
            std::snprintf(text, sizeof text, "%02u", f);
            m_renderer->DrawText(m_fontCourier, overlayWide(text).c_str(), &placement);
            std::snprintf(text, sizeof text, "%05u:%03u-%.2f", static_cast<unsigned>(m_frameClock % 100000),
                          static_cast<unsigned>(m_frameEnd % 1000), static_cast<double>(m_statistics.GlobalFps()));
            placement.hAlign = 1;
            placement.vAlign = 4;
            placement.area = OvPointRectMath::Rectangle(s.testInfoX, s.testInfoY, s.testInfoX + 1300, s.testInfoY + 120);
            m_renderer->DrawText(m_fontCourier, overlayWide(text).c_str(), &placement);
            const LineStyle guide{kGuideLineColor, 2};
            for (double y : {160.0, 330.0}) {
                PointList row = {DPOINT{0, y}, DPOINT{static_cast<double>(w), y}};
                m_renderer->DrawPolygon(&row, &guide);
            }
            const int32_t k = w / kHistoryColumns;
            PointList periods, steps;
            int32_t i = 0;
            for (int32_t period : m_statistics.PeriodHistory())
                periods.push_back(DPOINT{double(i++ * k), period * 10.0});
            i = 0;
            for (int32_t step : m_statistics.ClockStepHistory())
                steps.push_back(DPOINT{double(i++ * k), (step + 1) * 10.0});
            const LineStyle red{kPeriodGraphColor, 2}, yellow{kStepGraphColor, 2};
            if (periods.size() > 1)
                m_renderer->DrawPolygon(&periods, &red);
            if (steps.size() > 1)
                m_renderer->DrawPolygon(&steps, &yellow);
            m_statistics.SetHistoryOn(true);
        }
        if (s.fps) {
            const int32_t rate = static_cast<int32_t>(std::lround(m_statistics.GlobalFps()));
            DrawTwoDigits(rate, OvPointRectMath::Rectangle(19.5, h - 40.5, 30.5, h - 20.5),
                          OvPointRectMath::Rectangle(34.5, h - 40.5, 45.5, h - 20.5), false);
        }
    }
}

void CProgramListRender::DrawTwoDigits(int32_t value, const PointRect& tens, const PointRect& units, bool warning)
{
    const int32_t* pictures = warning ? kWarningDigitPictures : kDigitPictures;
    const int32_t tensDigit = value / 10;
    if (tensDigit >= 0 && tensDigit <= 9)
        drawBuiltIn(pictures[tensDigit], tens);
    drawBuiltIn(pictures[((value % 10) + 10) % 10], units);
}

// ---- frame decorations ------------------------------------------------------------------------

void CProgramListRender::drawFrameBorder(const FRAME_PROPERTY& property, const PointRect& dest)
{
    ShapeStyle style{};
    style.color = property.borderColor;
    style.width = static_cast<uint32_t>(std::max(0, property.borderWidth));
    style.mode = property.frameModel;
    m_renderer->DrawShape(&dest, &style);
}

void CProgramListRender::indexFrames()
{
    const uint64_t changes = OvFrameDrawChanges::count();
    const uint64_t targets = OvFrameDrawChanges::targetCount();
    const bool sameLists = m_frameIndexMade && m_indexedCanvasItems == m_itemLists[LIST_FRAME_TO_CANVAS]
        && m_indexedWindowItems == m_itemLists[LIST_FRAME_TO_WINDOW];
    if (sameLists && changes == m_frameIndexChanges)
        return;
    // Items that only left the lists take their entries along; the others
    // keep theirs: a wall taken away over many frames is not indexed again
    // whole at each of them.
    const bool kept = m_frameIndexMade && targets == m_frameIndexTargets && (sameLists || dropLeftFrames())
        && refreshChangedFrames();
    if (!kept) {
        indexCanvasFrames();
        indexWindowFrames();
    }
    m_frameIndexChanges = changes;
    m_frameIndexTargets = targets;
    m_indexedCanvasItems = m_itemLists[LIST_FRAME_TO_CANVAS];
    m_indexedWindowItems = m_itemLists[LIST_FRAME_TO_WINDOW];
    m_frameIndexMade = true;
}

namespace {
// The counts a frame item is indexed at, read before its state.
void readSerials(CRenderItem* item, uint64_t* itemSerial, uint64_t* frameSerial)
{
    *itemSerial = item->CommittedSerial();
    CRenderFrame* frame = item->CommittedFrame();
    *frameSerial = frame ? frame->DrawSerial() : 0;
}

// The canvas a frame item's frame is drawn on, or null.
IOrvaneRenderObject* canvasShownOn(CRenderItem* item)
{
    const RENDER_ITEM_PROPERTY& r = item->Committed();
    return r.visible && r.destination && item->CommittedFrame() ? r.destination : nullptr;
}

// The window a frame item's frame is drawn on, or null.
CRenderTarget* windowShownOn(CRenderItem* item)
{
    CRenderTarget* window = item->CommittedTarget();
    const bool shown = item->Committed().visible && item->CommittedFrame() && window
        && window->BindKind() == TARGET_WINDOW && window->TargetTexture();
    return shown ? window : nullptr;
}
} // namespace

void CProgramListRender::indexCanvasFrames()
{
    for (auto& entry : m_canvasFrames)
        entry.second.clear();
    const std::vector<IOrvaneRenderItem*>& items = m_itemLists[LIST_FRAME_TO_CANVAS];
    m_canvasItemPlaces.assign(items.size(), IndexedItem{});
    for (size_t k = 0; k < items.size(); ++k) {
        auto* item = static_cast<CRenderItem*>(items[k]);
        IndexedItem& place = m_canvasItemPlaces[k];
        readSerials(item, &place.itemSerial, &place.frameSerial);
        place.shownOn = canvasShownOn(item);
        if (!place.shownOn)
            continue;
        CRenderFrame* frame = item->CommittedFrame();
        std::vector<ShownFrame>& frames = m_canvasFrames[place.shownOn];
        place.position = uint32_t(frames.size());
        frames.push_back({frame, nullptr, item->Committed().destRect, frame->DrawnState(), frame->SharedElements()});
    }
    // Canvases that lost their last frame are forgotten.
    for (auto it = m_canvasFrames.begin(); it != m_canvasFrames.end();)
        it = it->second.empty() ? m_canvasFrames.erase(it) : std::next(it);
}

void CProgramListRender::DrawFramesOntoCanvas(int32_t stage, int32_t order, CRenderTarget* canvas)
{
    const auto found = m_canvasFrames.find(static_cast<IOrvaneRenderObject*>(canvas));
    if (found == m_canvasFrames.end())
        return;
    for (const ShownFrame& shown : found->second) {
        const FRAME_PROPERTY& property = shown.state.property;
        if (property.frameModel != stage || property.order != order)
            continue;
        const PointRect& dest = shown.dest;
        if (stage == 3 || stage == 4)
            drawFrameBorder(property, dest);
        else if (stage == 1)
            drawFrameTexts(*shown.elements, dest, false);
    }
}

void CProgramListRender::indexWindowFrames()
{
    m_windowFrames.clear();
    const std::vector<IOrvaneRenderItem*>& items = m_itemLists[LIST_FRAME_TO_WINDOW];
    m_windowItemPlaces.assign(items.size(), IndexedItem{});
    for (size_t k = 0; k < items.size(); ++k) {
        auto* item = static_cast<CRenderItem*>(items[k]);
        IndexedItem& place = m_windowItemPlaces[k];
        readSerials(item, &place.itemSerial, &place.frameSerial);
        CRenderTarget* window = windowShownOn(item);
        place.shownOn = window;
        if (!window)
            continue;
        CRenderFrame* frame = item->CommittedFrame();
        place.position = uint32_t(m_windowFrames.size());
        m_windowFrames.push_back({frame, window, item->Committed().destRect, frame->DrawnState(), frame->SharedElements()});
    }
    groupWindowFramesByPass();
}

void CProgramListRender::groupWindowFramesByPass()
{
    m_windowFramesByPass.clear();
    for (size_t k = 0; k < m_windowFrames.size(); ++k) {
        const FRAME_PROPERTY& property = m_windowFrames[k].state.property;
        m_windowFramesByPass[{property.frameModel, property.order}].push_back(uint32_t(k));
    }
}

namespace {
// Whether `now` is `before` with some items taken out, the rest in order.
bool onlyTakenOut(const std::vector<IOrvaneRenderItem*>& before, const std::vector<IOrvaneRenderItem*>& now)
{
    if (now.size() > before.size())
        return false;
    size_t j = 0;
    for (size_t k = 0; k < before.size() && j < now.size(); ++k)
        j += before[k] == now[j] ? 1 : 0;
    return j == now.size();
}

// Moves the places of the items still listed (`now`, `before` with some
// taken out) down to their new index, handing each shown one to
// keep(place), which moves its entry and renumbers place.position.
template <class Place, class Keep>
void keepListedPlaces(const std::vector<IOrvaneRenderItem*>& before, const std::vector<IOrvaneRenderItem*>& now,
                      std::vector<Place>& places, Keep keep)
{
    size_t j = 0;
    for (size_t k = 0; k < before.size() && j < now.size(); ++k) {
        if (before[k] != now[j])
            continue;
        Place place = places[k];
        if (place.shownOn)
            keep(place);
        places[j++] = place;
    }
    places.resize(now.size());
}
} // namespace

bool CProgramListRender::dropLeftFrames()
{
    if (!onlyTakenOut(m_indexedCanvasItems, m_itemLists[LIST_FRAME_TO_CANVAS])
        || !onlyTakenOut(m_indexedWindowItems, m_itemLists[LIST_FRAME_TO_WINDOW]))
        return false;
    dropLeftCanvasFrames();
    dropLeftWindowFrames();
    return true;
}

void CProgramListRender::dropLeftCanvasFrames()
{
    // Each canvas's entries are in list order, and so are the places walked
    // here: an entry kept moves down to the canvas's next kept slot.
    struct Kept {
        std::vector<ShownFrame>* frames = nullptr;
        uint32_t count = 0;
    };
    std::unordered_map<IOrvaneRenderObject*, Kept> kept;
    IOrvaneRenderObject* lastCanvas = nullptr;
    Kept* last = nullptr;
    keepListedPlaces(m_indexedCanvasItems, m_itemLists[LIST_FRAME_TO_CANVAS], m_canvasItemPlaces,
                     [&](IndexedItem& place) {
                         if (place.shownOn != lastCanvas) {
                             last = &kept[place.shownOn];
                             if (!last->frames)
                                 last->frames = &m_canvasFrames[place.shownOn];
                             lastCanvas = place.shownOn;
                         }
                         std::vector<ShownFrame>& frames = *last->frames;
                         if (last->count != place.position)
                             frames[last->count] = std::move(frames[place.position]);
                         place.position = last->count++;
                     });
    for (auto it = m_canvasFrames.begin(); it != m_canvasFrames.end();) {
        const auto found = kept.find(it->first);
        const uint32_t count = found == kept.end() ? 0 : found->second.count;
        it->second.resize(count);
        it = count == 0 ? m_canvasFrames.erase(it) : std::next(it);
    }
}

void CProgramListRender::dropLeftWindowFrames()
{
    // Where each entry of m_windowFrames went; dropped ones stay at kDropped.
    constexpr uint32_t kDropped = UINT32_MAX;
    std::vector<uint32_t> movedTo(m_windowFrames.size(), kDropped);
    uint32_t count = 0;
    keepListedPlaces(m_indexedWindowItems, m_itemLists[LIST_FRAME_TO_WINDOW], m_windowItemPlaces,
                     [&](IndexedItem& place) {
                         if (count != place.position)
                             m_windowFrames[count] = std::move(m_windowFrames[place.position]);
                         movedTo[place.position] = count;
                         place.position = count++;
                     });
    m_windowFrames.resize(count);
    // The passes keep their order: only the places of the entries change.
    for (auto it = m_windowFramesByPass.begin(); it != m_windowFramesByPass.end();) {
        std::vector<uint32_t>& pass = it->second;
        size_t w = 0;
        for (const uint32_t position : pass)
            if (movedTo[position] != kDropped)
                pass[w++] = movedTo[position];
        pass.resize(w);
        it = pass.empty() ? m_windowFramesByPass.erase(it) : std::next(it);
    }
}

// Reads again the items of list whose item or frame changed since places
// were taken; shownOn(item) is where the item's frame shows now (or null),
// entry(place) its entry in the index; regroup, when not null, is set when
// a frame's model or order changed. False when a frame came, went or moved
// to another canvas or window.
template <class ShownOn, class Entry>
bool CProgramListRender::refreshFrameList(ItemList list, std::vector<IndexedItem>& places, ShownOn shownOn,
                                          Entry entry, bool* regroup)
{
    const std::vector<IOrvaneRenderItem*>& items = m_itemLists[list];
    for (size_t k = 0; k < items.size(); ++k) {
        auto* item = static_cast<CRenderItem*>(items[k]);
        IndexedItem& place = places[k];
        uint64_t itemSerial = 0, frameSerial = 0;
        readSerials(item, &itemSerial, &frameSerial);
        if (itemSerial == place.itemSerial && frameSerial == place.frameSerial)
            continue;
        if (shownOn(item) != place.shownOn)
            return false;
        if (place.shownOn) {
            ShownFrame& shown = entry(place);
            if (shown.frame != item->CommittedFrame())
                return false;
            const FRAME_PROPERTY before = shown.state.property;
            shown.dest = item->Committed().destRect;
            shown.state = shown.frame->DrawnState();
            shown.elements = shown.frame->SharedElements();
            if (regroup)
                *regroup = *regroup || shown.state.property.frameModel != before.frameModel
                    || shown.state.property.order != before.order;
        }
        place.itemSerial = itemSerial;
        place.frameSerial = frameSerial;
    }
    return true;
}

bool CProgramListRender::refreshChangedFrames()
{
    // Canvas frames are walked whole by each view: only the window frames'
    // grouping by pass follows a changed frame model or order.
    bool windowRegroup = false;
    const bool kept = refreshFrameList(
                          LIST_FRAME_TO_CANVAS, m_canvasItemPlaces, canvasShownOn,
                          [this](const IndexedItem& place) -> ShownFrame& {
                              return m_canvasFrames[place.shownOn][place.position];
                          },
                          nullptr)
        && refreshFrameList(
                          LIST_FRAME_TO_WINDOW, m_windowItemPlaces,
                          [](CRenderItem* item) -> IOrvaneRenderObject* { return windowShownOn(item); },
                          [this](const IndexedItem& place) -> ShownFrame& { return m_windowFrames[place.position]; },
                          &windowRegroup);
    if (kept && windowRegroup)
        groupWindowFramesByPass();
    return kept;
}

void CProgramListRender::DrawFramesOntoWindows(int32_t stage, int32_t order)
{
    const auto pass = m_windowFramesByPass.find({stage, order});
    if (pass == m_windowFramesByPass.end())
        return;
    for (const uint32_t k : pass->second) {
        const ShownFrame& shown = m_windowFrames[k];
        m_renderer->SetRenderTarget(RENDER_TARGET_DISPLAY, shown.window->TargetTexture());
        m_renderer->SetDrawMode(DRAW_MODE_2D);
        drawFrameOnWindow(shown);
    }
}

void CProgramListRender::drawFrameOnWindow(const ShownFrame& shown)
{
    const PointRect& dest = shown.dest;
    const FRAME_STATE& state = shown.state;
    drawFrameBorder(state.property, dest);
    drawFrameHandles(dest, state.property.handleFlags, state.property.activeHandle, state.property.rotation);
    if (state.showPosition && m_fontArial) {
        char text[64];
        TextPlacement placement{};
        placement.color = state.positionColor;
        placement.hAlign = 1;
        placement.vAlign = 4;
        std::snprintf(text, sizeof text, "(%d,%d)", static_cast<int>(state.rect.pt[0].x),
                      static_cast<int>(state.rect.pt[0].y));
        placement.area = OvPointRectMath::Rectangle(dest.pt[0].x, dest.pt[0].y, dest.pt[0].x + 80, dest.pt[0].y + 20);
        m_renderer->DrawText(m_fontArial, overlayWide(text).c_str(), &placement);
        std::snprintf(text, sizeof text, "(%d,%d)", static_cast<int>(state.rect.pt[3].x),
                      static_cast<int>(state.rect.pt[3].y));
        placement.hAlign = 2;
        placement.vAlign = 5;
        placement.area = OvPointRectMath::Rectangle(dest.pt[3].x - 80, dest.pt[3].y - 20, dest.pt[3].x, dest.pt[3].y);
        m_renderer->DrawText(m_fontArial, overlayWide(text).c_str(), &placement);
    }
    drawFrameTexts(*shown.elements, dest, true);
    if (state.fpsVisible && OvPointRectMath::TopEdgeLength(dest) > 120 && OvPointRectMath::LeftEdgeLength(dest) > 60) {
        CRenderFrame* frame = shown.frame;
        frame->Update();
        m_composeMovesWithTime = true;
        if (auto* media = dynamic_cast<IOrvaneMedia*>(frame->FpsSource())) {
            int32_t measured = 0;
            float nominal = 0;
            media->GetRenderRate(&measured, &nominal);
            const bool warning = nominal > 0.01f && measured / nominal < 0.8f;
            const float angle = state.property.rotation;
            DrawTwoDigits(measured, OvPointRectMath::CornerRectOfPointRect(dest, angle, 11, 15, 2, 6, 10),
                          OvPointRectMath::CornerRectOfPointRect(dest, angle, 26, 15, 2, 6, 10), warning);
        }
    }
}

void CProgramListRender::drawFrameHandles(const PointRect& d, int32_t flags, int32_t activeHandle, float rotation)
{
    if (flags & 0x1) {
        const DPOINT points[8] = {d.pt[0],
                                  {(d.pt[0].x + d.pt[1].x) / 2, (d.pt[0].y + d.pt[1].y) / 2},
                                  d.pt[1],
                                  {(d.pt[0].x + d.pt[2].x) / 2, (d.pt[0].y + d.pt[2].y) / 2},
                                  {(d.pt[1].x + d.pt[3].x) / 2, (d.pt[1].y + d.pt[3].y) / 2},
                                  d.pt[2],
                                  {(d.pt[2].x + d.pt[3].x) / 2, (d.pt[2].y + d.pt[3].y) / 2},
                                  d.pt[3]};
        for (int i = 0; i < 8; ++i) {
            const DPOINT& p = points[i];
            drawBuiltIn(activeHandle == i + 1 ? 248 : 214,
                        OvPointRectMath::Rectangle(p.x - 5.5, p.y - 5.5, p.x + 5.5, p.y + 5.5));
        }
    }
    if (flags & 0x2) {
        const double cx = (d.pt[0].x + d.pt[3].x) / 2, cy = (d.pt[0].y + d.pt[3].y) / 2;
        const double rad = rotation * 3.14159265358979323846 / 180.0;
        const double ex = cx + 50 * std::sin(rad), ey = cy - 50 * std::cos(rad);
        PointList line = {DPOINT{cx, cy}, DPOINT{ex, ey}};
        const LineStyle white{0xffffffffu, 1};
        m_renderer->DrawPolygon(&line, &white);
        drawBuiltIn(216, OvPointRectMath::Rectangle(cx - 8.5, cy - 8.5, cx + 8.5, cy + 8.5));
        drawBuiltIn(215, OvPointRectMath::Rectangle(ex - 8, ey - 8, ex + 8, ey + 8));
    }
    if (OvPointRectMath::TopEdgeLength(d) <= 120 || OvPointRectMath::LeftEdgeLength(d) <= 60)
        return;
    int position = 1;
    auto icon = [&](int32_t picture) {
        drawBuiltIn(picture, OvPointRectMath::CornerRectOfPointRect(d, rotation, 28.0 * position - 11, 17, 3, 11, 11));
        ++position;
    };
    static const int32_t kFirst[][2] = {{0x40, 222}, {0x80, 223}, {0x100, 224}, {0x200, 226}, {0x400, 227}, {0x20, 221}};
    for (const auto& entry : kFirst) {
        if (flags & entry[0]) {
            icon(entry[1]);
            break;
        }
    }
    if (flags & 0x4)
        icon(219);
    else if (flags & 0x8)
        icon(220);
    if (flags & 0x10)
        icon(225);
    if (flags & 0x800)
        icon(249);
    if (flags & 0x1000)
        icon(250);
}

void CProgramListRender::drawFrameTexts(const std::vector<FRAME_TEXT_ELEMENT>& elements, const PointRect& dest,
                                        bool twoD)
{
    if (!m_textTexture)
        return;
    for (const FRAME_TEXT_ELEMENT& element : elements) {
        if (!element.visible)
            continue;
        const RenderObjectId font = fontOfHeight(element.fontSize);
        if (!font)
            continue;
        // Only the element's box is written and drawn: the text is clipped to
        // it, so a label costs its own size.
        const int32_t boxWidth = std::clamp(element.boxWidth, 0, kTextTextureWidth);
        const int32_t boxHeight = std::clamp(element.boxHeight, 0, kTextTextureHeight);
        if (boxWidth <= 0 || boxHeight <= 0)
            continue;
        const OvFrameLabelCache::Key key{element.text, font, element.textColor, element.backColor, boxWidth, boxHeight};
        const RenderObjectId picture = m_labels.picture(m_renderer.get(), key);
        if (!picture)
            continue;

        const double top = OvPointRectMath::TopEdgeLength(dest), left = OvPointRectMath::LeftEdgeLength(dest);
        const double along = element.hAlign == 3 ? (top - element.boxWidth) / 2
            : element.hAlign == 2                 ? top - element.boxWidth
                                                  : 0;
        const double down = element.vAlign == 3 ? (left - element.boxHeight) / 2
            : element.vAlign == 5               ? left - element.boxHeight
                                                : 0;
        const double ux = top > 0 ? (dest.pt[1].x - dest.pt[0].x) / top : 1;
        const double uy = top > 0 ? (dest.pt[1].y - dest.pt[0].y) / top : 0;
        const double vx = left > 0 ? (dest.pt[2].x - dest.pt[0].x) / left : 0;
        const double vy = left > 0 ? (dest.pt[2].y - dest.pt[0].y) / left : 1;
        const DPOINT anchor{dest.pt[0].x + along * ux + down * vx, dest.pt[0].y + along * uy + down * vy};
        PointRect label{};
        const double width = boxWidth, height = boxHeight;
        label.pt[0] = anchor;
        label.pt[1] = {anchor.x + width * ux, anchor.y + width * uy};
        label.pt[2] = {anchor.x + height * vx, anchor.y + height * vy};
        label.pt[3] = {label.pt[1].x + height * vx, label.pt[1].y + height * vy};
        const PointRect wholeLabel = OvPointRectMath::Rectangle(0, 0, boxWidth, boxHeight);
        m_renderer->DrawTexture(picture, &wholeLabel, &label, &labelRequest(twoD));
    }
}
