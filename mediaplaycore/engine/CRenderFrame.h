#pragma once
// The editor frame around a render rectangle: border, handles, coordinate
// labels, frame-rate badges and named text elements.
#include "engine/CBaseObject.h"
#include "engine/CCriticalData.h"
#include "interfaces/IOrvaneFrame.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct FRAME_TEXT_ELEMENT {
    std::wstring text;  // also the element's key
    int32_t visible = 1;
    int32_t fontSize = 16;
    uint32_t textColor = 0xFFFFFFFFu;
    uint32_t backColor = 0;
    int32_t boxWidth = 0;
    int32_t boxHeight = 0;
    int32_t hAlign = 0;
    int32_t vAlign = 0;
};

// The plain frame fields, copied whole for the composition.
struct FRAME_STATE {
    std::wstring name;
    int32_t showPosition = 0;
    PointRect rect{};
    uint32_t positionColor = 0xFFFFFFFFu;
    int32_t fpsVisible = 0;
    FRAME_PROPERTY property{0xFFFFFFFFu, 1, FRAME_MODEL_OUTLINE, 0.0f, 0, 0, 0};
};

class CRenderFrame : public IOrvaneFrame, public CCriticalData, public CBaseObject {
public:
    CRenderFrame();

    HRESULT QueryInterface(REFIID riid, void** ppv) override;
    ULONG AddRef() override { return AddRefObject(); }
    ULONG Release() override { return CBaseObject::Release(); }

    HRESULT SetName(const wchar_t* name) override;
    HRESULT SetFrameInfo(const FRAME_PROPERTY* property) override;
    HRESULT AddElement(const wchar_t* text, int32_t fontSize, uint32_t textColor, uint32_t backColor,
                       int32_t boxWidth, int32_t boxHeight, int32_t visible, int32_t hAlign,
                       int32_t vAlign) override;
    HRESULT SetElementFontSize(const wchar_t* text, int32_t fontSize) override;
    HRESULT SetElementVisible(const wchar_t* text, int32_t visible) override;
    HRESULT SetElementColors(const wchar_t* text, uint32_t textColor, uint32_t backColor) override;
    HRESULT SetElementSize(const wchar_t* text, int32_t boxWidth, int32_t boxHeight) override;
    HRESULT SetElementAlignment(const wchar_t* text, int32_t hAlign, int32_t vAlign) override;
    HRESULT RemoveElement(const wchar_t* text) override;
    HRESULT SetElementText(const wchar_t* text, const wchar_t* newText) override;
    HRESULT SetOrder(int32_t order) override;
    HRESULT SetBorderWidth(int32_t width) override;
    HRESULT SetBorderColor(uint32_t color) override;
    HRESULT SetFPSVisible(int32_t visible) override;
    HRESULT SetFPSSource(IOrvaneRenderObject* source) override;
    HRESULT SetShowPosition(int32_t show) override;
    HRESULT SetRect(const PointRect* rect) override;
    HRESULT SetPositionColor(uint32_t color) override;

    // Engine side: moves the pending FPS source over; the composition calls it
    // right before it draws the badges.
    bool Update() override;
    IOrvaneRenderObject* FpsSource() const { return m_fpsSource; }
    FRAME_STATE State() const;
    // The state without its name, which drawing does not read: a wall of
    // frames would copy every name on every composition.
    FRAME_STATE DrawnState() const;
    // The frame model, colour and order alone, without copying the name.
    FRAME_PROPERTY Property() const;
    std::vector<FRAME_TEXT_ELEMENT> Elements() const;
    // The elements as they are now, shared until the next change: a wall
    // of thousands of named frames is composed without copying every name
    // on every composition.
    std::shared_ptr<const std::vector<FRAME_TEXT_ELEMENT>> SharedElements() const;
    // Counts the changes of what is drawn (state and elements), each
    // counted before OvFrameDrawChanges hears of it.
    uint64_t DrawSerial() const { return m_drawSerial.load(std::memory_order_acquire); }

private:
    ~CRenderFrame() override;

    // A change of what is drawn (not the name) is counted for the
    // composition's kept index of frames.
    template <class Change>
    HRESULT changeState(Change&& change)
    {
        bool drawnChanged = false;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            const FRAME_STATE before = drawnStateLocked();
            change(m_state);
            drawnChanged = !sameDrawnState(before, m_state);
        }
        if (drawnChanged)
            noteDrawnChange();
        return S_OK;
    }
    FRAME_STATE drawnStateLocked() const;
    static bool sameDrawnState(const FRAME_STATE& a, const FRAME_STATE& b);
    void noteDrawnChange();
    // Runs change on the first element with that text: S_OK, S_FALSE when none.
    template <class Change>
    HRESULT changeElement(const wchar_t* text, Change&& change);

    mutable std::mutex m_stateMutex;
    FRAME_STATE m_state;
    mutable std::mutex m_elementMutex;
    std::vector<FRAME_TEXT_ELEMENT> m_elements;
    // A copy of m_elements made on demand, dropped by every change.
    mutable std::shared_ptr<const std::vector<FRAME_TEXT_ELEMENT>> m_sharedElements;
    IOrvaneRenderObject* m_pendingFpsSource = nullptr;
    IOrvaneRenderObject* m_fpsSource = nullptr;
    std::atomic<uint64_t> m_drawSerial{0};
};
