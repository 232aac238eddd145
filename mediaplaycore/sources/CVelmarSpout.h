#pragma once
// A live source over the makers' texture-sharing receiver: 1920 x 1080
// Direct3D 9 surfaces from a sender named at the open. The receiver available
// here finds no sender, so such a source opens but never delivers a picture.
#include "sources/CLivePictureSource.h"

class OvVelmarSpoutReceiver;

class CVelmarSpout : public CLivePictureSource {
public:
    CVelmarSpout();
    ~CVelmarSpout() override;

    // Needs the renderer (its device takes the textures); true once the receiver is set up.
    virtual bool Open(const wchar_t* name);

    void Close() override;
    CBaseInputSource* Clone() override;

protected:
    bool Produce() override;
    void ReleaseResources() override;
    void ResetOwnFields() override;

private:
    OvVelmarSpoutReceiver* m_receiver = nullptr;
};
