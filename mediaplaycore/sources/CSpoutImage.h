#pragma once
// A live source that receives the pictures of a frame-sharing (Spout) sender
// by its name, as RGBA in memory. Its worker starts with the open and owns the
// library object; Play and Pause only change the state it polls.
#include "sources/CLivePictureSource.h"

#include <condition_variable>
#include <mutex>
#include <string>

class OvSpoutLibrary;

class CSpoutImage : public CLivePictureSource {
public:
    // How long Open waits for the worker to set up its receiver.
    static constexpr int kOpenTimeoutMs = 5000;

    CSpoutImage();
    ~CSpoutImage() override;

    // False when no receiver could be made, or the worker did not answer in time.
    virtual bool Open(const wchar_t* name);

    CBaseInputSource* Clone() override;
    void Play() override;
    void Pause() override;

    const std::string& SenderName() const { return m_senderName; }

protected:
    int ThreadProc() override;
    void ResetOwnFields() override;

private:
    bool setUpReceiver(OvSpoutLibrary* library);
    void signalOpened();
    void receiveOne(OvSpoutLibrary* library, uint32_t* width, uint32_t* height);

    std::string m_senderName;
    bool m_direct3DMode = false;
    std::mutex m_openLock;
    std::condition_variable m_openSignal;
    bool m_openAnswered = false;
};
