#pragma once
// A player for the suites that check what a file item hands its rectangle's
// frames: it makes no render items (rectangles stay itemless) and hands out
// one recording frame object, which logs the text-element calls and keeps
// the last drawing record and frame-rate settings. A render object of the
// canvas kind takes the frames.
#include "media/OvVideoPlayerLoader.h"
#include "programs/OvProgramFileItem.h"
#include "stage/OvAbstractRenderObject.h"
#include "stage/OvRenderRectBase.h"
#include "stage/OvRenderRectFrame.h"
#include "support/OvStubPlayerSlots.h"

#include "interfaces/IOrvaneFrame.h"

#include <QString>
#include <QStringList>

#include <atomic>

namespace ProgramTest {

// A core frame that logs the element calls the border frame makes.
class RecordingCoreFrame : public IOrvaneFrame
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return ULONG(++refs); }
    ULONG Release() override { return ULONG(--refs); }
    HRESULT SetName(const wchar_t *) override { return S_OK; }
    HRESULT SetFrameInfo(const FRAME_PROPERTY *info) override { return info ? (property = *info, S_OK) : E_POINTER; }
    HRESULT AddElement(const wchar_t *text, int32_t size, uint32_t color, uint32_t back, int32_t, int32_t,
                       int32_t visible, int32_t h, int32_t v) override
    {
        return log(QStringLiteral("add %1 %2 %3 %4 %5 %6 %7")
                       .arg(QString::fromWCharArray(text))
                       .arg(size)
                       .arg(color, 0, 16)
                       .arg(back, 0, 16)
                       .arg(visible)
                       .arg(h)
                       .arg(v));
    }
    HRESULT SetElementFontSize(const wchar_t *text, int32_t size) override
    {
        return log(QStringLiteral("size %1 %2").arg(QString::fromWCharArray(text)).arg(size));
    }
    HRESULT SetElementVisible(const wchar_t *text, int32_t visible) override
    {
        return log(QStringLiteral("visible %1 %2").arg(QString::fromWCharArray(text)).arg(visible));
    }
    HRESULT SetElementColors(const wchar_t *, uint32_t, uint32_t) override { return S_OK; }
    HRESULT SetElementSize(const wchar_t *, int32_t, int32_t) override { return S_OK; }
    HRESULT SetElementAlignment(const wchar_t *, int32_t, int32_t) override { return S_OK; }
    HRESULT RemoveElement(const wchar_t *text) override
    {
        return log(QStringLiteral("remove %1").arg(QString::fromWCharArray(text)));
    }
    HRESULT SetElementText(const wchar_t *text, const wchar_t *newText) override
    {
        return log(QStringLiteral("text %1 %2").arg(QString::fromWCharArray(text), QString::fromWCharArray(newText)));
    }
    HRESULT SetOrder(int32_t) override { return S_OK; }
    HRESULT SetBorderWidth(int32_t) override { return S_OK; }
    HRESULT SetBorderColor(uint32_t) override { return S_OK; }
    HRESULT SetFPSVisible(int32_t visible) override { return fpsVisible = visible, S_OK; }
    HRESULT SetFPSSource(IOrvaneRenderObject *source) override { return fpsSource = source, S_OK; }
    HRESULT SetShowPosition(int32_t) override { return S_OK; }
    HRESULT SetRect(const PointRect *) override { return S_OK; }
    HRESULT SetPositionColor(uint32_t) override { return S_OK; }

    QStringList calls;
    std::atomic<int> refs{0};
    FRAME_PROPERTY property{};
    int fpsVisible = -1;
    IOrvaneRenderObject *fpsSource = nullptr;

private:
    HRESULT log(const QString &call) { return calls << call, S_OK; }
};

class FramePlayer : public OvTest::StubPlayerSlots
{
public:
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }
    ULONG AddRef() override { return 1; }
    ULONG Release() override { return 1; }
    HRESULT CreateFrame(IOrvaneFrame **frame) override
    {
        if (!frame)
            return E_POINTER;
        made.AddRef();
        *frame = &made;
        return S_OK;
    }
    HRESULT RemoveFrame(IOrvaneFrame *) override { return S_OK; }
    HRESULT RequestRefresh() override { return S_OK; }
    RecordingCoreFrame made;
};

class FrameLoader : public OvVideoPlayerLoader
{
public:
    IVideoPlayerCOM *player() override { return &recorder; }
    FramePlayer recorder;
};

// What a border frame is drawn into: the canvas editor's window stands here.
class FrameTarget : public OvAbstractRenderObject
{
public:
    IOrvaneRenderObject *renderObject() override { return nullptr; }
    Kind kind() const override { return CanvasKind; }
    void releaseCore() override {}
};

// Gives the file's rectangle its border sub-frame, as the canvas editor
// does; the frame object is the loader's recording one.
inline OvRenderRectFrame *giveBorder(OvProgramFileItem *file, OvAbstractRenderObject *target)
{
    OvRenderRectBase *rect = file->renderRect();
    if (!rect || !rect->addSubFrame(OvRenderRectBase::Border, OvRenderRectFrame::defaultProperty(), target))
        return nullptr;
    return rect->subFrame(OvRenderRectBase::Border);
}

} // namespace ProgramTest
