#include "sources/CVelmarSpout.h"

#include "engine/PlayerCoreLog.h"
#include "sources/MediaUtils.h"
#include "spout/OvVelmarSpoutReceiver.h"

#include <QString>

#include <new>

namespace {
constexpr int kNoFrameSleepMs = 10;
}

CVelmarSpout::CVelmarSpout() : CLivePictureSource("VelmarSpoutOutput", "VelmarSpout") {}

CVelmarSpout::~CVelmarSpout()
{
    Close();
}

void CVelmarSpout::ResetOwnFields()
{
    ReleaseResources();
}

bool CVelmarSpout::Open(const wchar_t* name)
{
    m_name = name ? name : L"";
    m_state.store(PS_OPENING);
    m_width = 1920;
    m_height = 1080;
    if (!Renderer()) {
        PlayerCoreLog::errorLog("CVelmarSpout::Open needs the renderer");
        return false;
    }
    m_receiver = GetSpoutReceive();
    if (!m_receiver)
        return false;
    m_receiver->setSenderName(QString::fromStdWString(m_name).toLocal8Bit().constData());
    // The renderer's device is not reachable from here; this receiver takes no textures anyway.
    m_receiver->setDevice(nullptr);
    openQueue();
    m_opened.store(true);
    return true;
}

CBaseInputSource* CVelmarSpout::Clone()
{
    auto* clone = new (std::nothrow) CVelmarSpout();
    if (!clone)
        return nullptr;
    clone->SetRenderer(Renderer());
    return finishClone(clone, clone->Open(m_name.c_str()));
}

bool CVelmarSpout::Produce()
{
    void* texture = nullptr;
    if (m_receiver && m_receiver->receiveFrame(&texture) && texture) {
        // Textures come only from the makers' senders, which this system never has.
        PlayerCoreLog::errorLog("CVelmarSpout: a received texture cannot be used here");
    }
    // Asked again after a pause rather than at once, so a missing sender costs no processor time.
    sleepPrecise(kNoFrameSleepMs);
    return false;
}

void CVelmarSpout::Close()
{
    log("CVelmarSpout::Close");
    CLivePictureSource::Close();
}

void CVelmarSpout::ReleaseResources()
{
    if (m_receiver)
        m_receiver->release();
    m_receiver = nullptr;
}
