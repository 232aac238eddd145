#include "engine/CRenderFrame.h"

#include "engine/OvFrameDrawChanges.h"

#include <algorithm>
#include <cstring>

CRenderFrame::CRenderFrame() : CBaseObject(L"RenderFrame")
{
    m_state.name = L"Frame";
}

CRenderFrame::~CRenderFrame()
{
    if (m_pendingFpsSource)
        m_pendingFpsSource->Release();
    if (m_fpsSource)
        m_fpsSource->Release();
    std::lock_guard<std::mutex> lock(m_elementMutex);
    m_elements.clear();
    m_sharedElements.reset();
}

HRESULT CRenderFrame::QueryInterface(REFIID, void** ppv)
{
    if (ppv)
        *ppv = nullptr;
    return E_NOINTERFACE;
}

HRESULT CRenderFrame::SetName(const wchar_t* name)
{
    return changeState([&](FRAME_STATE& s) { s.name = name ? name : L""; });
}

HRESULT CRenderFrame::SetFrameInfo(const FRAME_PROPERTY* property)
{
    if (!property)
        return E_POINTER;
    return changeState([&](FRAME_STATE& s) { s.property = *property; });
}

template <class Change>
HRESULT CRenderFrame::changeElement(const wchar_t* text, Change&& change)
{
    if (!text)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_elementMutex);
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [text](const FRAME_TEXT_ELEMENT& e) { return e.text == text; });
    if (it == m_elements.end())
        return S_FALSE;
    change(*it);
    m_sharedElements.reset();
    noteDrawnChange();
    return S_OK;
}

HRESULT CRenderFrame::AddElement(const wchar_t* text, int32_t fontSize, uint32_t textColor,
                                 uint32_t backColor, int32_t boxWidth, int32_t boxHeight,
                                 int32_t visible, int32_t hAlign, int32_t vAlign)
{
    if (!text)
        return E_POINTER;
    FRAME_TEXT_ELEMENT element;
    element.text = text;
    element.visible = visible;
    element.fontSize = fontSize;
    element.textColor = textColor;
    element.backColor = backColor;
    element.boxWidth = boxWidth;
    element.boxHeight = boxHeight;
    element.hAlign = hAlign;
    element.vAlign = vAlign;
    std::lock_guard<std::mutex> lock(m_elementMutex);
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [text](const FRAME_TEXT_ELEMENT& e) { return e.text == text; });
    if (it != m_elements.end())
        m_elements.erase(it);
    m_elements.push_back(std::move(element));
    m_sharedElements.reset();
    noteDrawnChange();
    return S_OK;
}

HRESULT CRenderFrame::SetElementFontSize(const wchar_t* text, int32_t fontSize)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) { e.fontSize = fontSize; });
}

HRESULT CRenderFrame::SetElementVisible(const wchar_t* text, int32_t visible)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) { e.visible = visible; });
}

HRESULT CRenderFrame::SetElementColors(const wchar_t* text, uint32_t textColor, uint32_t backColor)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) {
        e.textColor = textColor;
        e.backColor = backColor;
    });
}

HRESULT CRenderFrame::SetElementSize(const wchar_t* text, int32_t boxWidth, int32_t boxHeight)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) {
        e.boxWidth = boxWidth;
        e.boxHeight = boxHeight;
    });
}

HRESULT CRenderFrame::SetElementAlignment(const wchar_t* text, int32_t hAlign, int32_t vAlign)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) {
        e.hAlign = hAlign;
        e.vAlign = vAlign;
    });
}

HRESULT CRenderFrame::RemoveElement(const wchar_t* text)
{
    if (!text)
        return E_POINTER;
    std::lock_guard<std::mutex> lock(m_elementMutex);
    auto it = std::find_if(m_elements.begin(), m_elements.end(),
                           [text](const FRAME_TEXT_ELEMENT& e) { return e.text == text; });
    if (it == m_elements.end())
        return S_FALSE;
    m_elements.erase(it);
    m_sharedElements.reset();
    noteDrawnChange();
    return S_OK;
}

HRESULT CRenderFrame::SetElementText(const wchar_t* text, const wchar_t* newText)
{
    return changeElement(text, [&](FRAME_TEXT_ELEMENT& e) { e.text = newText ? newText : L""; });
}

HRESULT CRenderFrame::SetOrder(int32_t order)
{
    return changeState([&](FRAME_STATE& s) { s.property.order = order; });
}

HRESULT CRenderFrame::SetBorderWidth(int32_t width)
{
    return changeState([&](FRAME_STATE& s) { s.property.borderWidth = width; });
}

HRESULT CRenderFrame::SetBorderColor(uint32_t color)
{
    return changeState([&](FRAME_STATE& s) { s.property.borderColor = color; });
}

HRESULT CRenderFrame::SetFPSVisible(int32_t visible)
{
    return changeState([&](FRAME_STATE& s) { s.fpsVisible = visible; });
}

HRESULT CRenderFrame::SetShowPosition(int32_t show)
{
    return changeState([&](FRAME_STATE& s) { s.showPosition = show; });
}

HRESULT CRenderFrame::SetRect(const PointRect* rect)
{
    if (!rect)
        return E_POINTER;
    return changeState([&](FRAME_STATE& s) { s.rect = *rect; });
}

HRESULT CRenderFrame::SetPositionColor(uint32_t color)
{
    return changeState([&](FRAME_STATE& s) { s.positionColor = color; });
}

HRESULT CRenderFrame::SetFPSSource(IOrvaneRenderObject* source)
{
    if (source == m_pendingFpsSource)
        return S_OK;  // the same object again: no lock taken
    return WriteLocked([&] {
        if (source)
            source->AddRef();
        if (m_pendingFpsSource)
            m_pendingFpsSource->Release();
        m_pendingFpsSource = source;
    });
}

bool CRenderFrame::Update()
{
    if (!TryBeginRead())
        return false;
    if (m_pendingFpsSource)
        m_pendingFpsSource->AddRef();
    if (m_fpsSource)
        m_fpsSource->Release();
    m_fpsSource = m_pendingFpsSource;
    EndRead();
    return true;
}

FRAME_STATE CRenderFrame::State() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state;
}

FRAME_STATE CRenderFrame::DrawnState() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return drawnStateLocked();
}

FRAME_STATE CRenderFrame::drawnStateLocked() const
{
    FRAME_STATE state;
    state.showPosition = m_state.showPosition;
    state.rect = m_state.rect;
    state.positionColor = m_state.positionColor;
    state.fpsVisible = m_state.fpsVisible;
    state.property = m_state.property;
    return state;
}

bool CRenderFrame::sameDrawnState(const FRAME_STATE& a, const FRAME_STATE& b)
{
    const FRAME_PROPERTY& p = a.property;
    const FRAME_PROPERTY& q = b.property;
    return a.showPosition == b.showPosition && std::memcmp(&a.rect, &b.rect, sizeof a.rect) == 0
        && a.positionColor == b.positionColor && a.fpsVisible == b.fpsVisible && p.borderColor == q.borderColor
        && p.borderWidth == q.borderWidth && p.frameModel == q.frameModel
        && std::memcmp(&p.rotation, &q.rotation, sizeof p.rotation) == 0 && p.handleFlags == q.handleFlags
        && p.order == q.order && p.activeHandle == q.activeHandle;
}

void CRenderFrame::noteDrawnChange()
{
    m_drawSerial.fetch_add(1, std::memory_order_acq_rel);
    OvFrameDrawChanges::note();
}

FRAME_PROPERTY CRenderFrame::Property() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_state.property;
}

std::vector<FRAME_TEXT_ELEMENT> CRenderFrame::Elements() const
{
    std::lock_guard<std::mutex> lock(m_elementMutex);
    return m_elements;
}

std::shared_ptr<const std::vector<FRAME_TEXT_ELEMENT>> CRenderFrame::SharedElements() const
{
    std::lock_guard<std::mutex> lock(m_elementMutex);
    if (!m_sharedElements)
        m_sharedElements = std::make_shared<const std::vector<FRAME_TEXT_ELEMENT>>(m_elements);
    return m_sharedElements;
}
