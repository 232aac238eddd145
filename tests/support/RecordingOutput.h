#pragma once
// A sender object of the player core's shape (NDI, Spout) that records the
// calls made on it as "Name(arguments)" and keeps the last inputs it was
// given. A test chooses what SetVideoInput and Start answer.
#include "interfaces/IOrvaneOutput.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <vector>

namespace MediaTest {

class RecordingOutput final : public IOrvaneOutput
{
public:
    ULONG AddRef() override { return ++m_refs; }
    ULONG Release() override
    {
        const ULONG left = --m_refs;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT QueryInterface(REFIID, void **) override { return E_NOINTERFACE; }

    HRESULT SetVideoInput(IOrvaneRenderObject **inputs, const PointRect *sources, const PointRect *targets,
                          int32_t count) override
    {
        calls.append(QStringLiteral("SetVideoInput(%1)").arg(count));
        if (FAILED(inputResult))
            return inputResult;
        objects.assign(inputs, inputs + count);
        this->sources.assign(sources, sources + count);
        this->targets.assign(targets, targets + count);
        return S_OK;
    }
    HRESULT SetVideoEncodeParam(int32_t codec, int32_t width, int32_t height, double fps, int32_t bitRate) override
    {
        calls.append(QStringLiteral("SetVideoEncodeParam(%1,%2,%3,%4,%5)").arg(codec).arg(width).arg(height).arg(fps).arg(bitRate));
        return S_OK;
    }
    HRESULT SetOutputUrl(const wchar_t *url) override
    {
        calls.append(QStringLiteral("SetOutputUrl(%1)").arg(QString::fromWCharArray(url)));
        return S_OK;
    }
    HRESULT Start() override
    {
        // A test may hold the start (on the worker) until it lets it go.
        if (beforeStart)
            beforeStart();
        calls.append(QStringLiteral("Start"));
        return startResult;
    }
    HRESULT Stop() override
    {
        calls.append(QStringLiteral("Stop"));
        return S_OK;
    }
    HRESULT SetAudioInput(IOrvaneMedia *) override { return S_OK; }
    HRESULT SetReferFile(IOrvaneMedia *) override { return S_OK; }
    HRESULT SetEncodeDuration(int32_t) override { return S_OK; }
    HRESULT SetVideoEncodeParamEx(int32_t, int32_t, int32_t, double, int32_t, int32_t) override { return S_OK; }
    HRESULT SetAudioEncodeParam(int32_t, int32_t, int32_t, int32_t, int32_t) override { return S_OK; }
    HRESULT SetAudioEncodeCodec(int32_t) override { return S_OK; }
    HRESULT SetMuxFormat(const wchar_t *) override { return S_OK; }
    HRESULT GetListenUrl(const wchar_t *, BSTR *) override { return S_OK; }
    HRESULT SetAudioCaptureDeviceIndex(int32_t) override { return S_OK; }
    HRESULT SetListenMode(int32_t listen) override
    {
        listenMode = listen;
        return S_OK;
    }

    QStringList calls;
    std::vector<IOrvaneRenderObject *> objects;
    std::vector<PointRect> sources, targets;
    HRESULT inputResult = S_OK;
    HRESULT startResult = S_OK;
    int32_t listenMode = -1;  // the last SetListenMode, -1 before any
    std::function<void()> beforeStart;

private:
    std::atomic<ULONG> m_refs{1};
};

} // namespace MediaTest
