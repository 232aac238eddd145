#pragma once
// Receiver of an encoder's packets (in practice one muxer).
struct AVPacket;
class FFMediaEncoder;

class IFFEncoderDelegate {
public:
    // Called on the encoder's thread; the packet stays the encoder's.
    virtual void OnEncodedPacket(AVPacket* packet, FFMediaEncoder* encoder) = 0;
    virtual bool IsReady() { return true; }

protected:
    ~IFFEncoderDelegate() = default;
};
