#pragma once
// Publishes the captured picture as a Spout sender under the published name,
// for receivers on this machine. The sender is created at Start with the send
// size of that moment, so a failure is the start's answer, not a silent thread.
#include "outputs/CCaptureOutput.h"

class OvSpoutLibrary;

class CSpoutOutput final : public CCaptureOutput {
public:
    explicit CSpoutOutput(CRenderTargetCapture* capture);

private:
    ~CSpoutOutput() override;

    bool openSender(const std::wstring& name, int32_t width, int32_t height) override;
    void sendPicture(const uint8_t* pixels, int32_t width, int32_t height, int32_t stride) override;
    void closeSender() override;

    OvSpoutLibrary* m_library = nullptr;
};
