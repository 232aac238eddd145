#pragma once
// The makers' texture-sharing receiver: it takes a sender name and the
// renderer's Direct3D 9 device and hands out received textures. Its senders
// exist only on the makers' systems, so here it finds none: every receive
// answers false.
#include <string>

class OvVelmarSpoutReceiver {
public:
    void setSenderName(const char* name) { m_name = name ? name : ""; }
    void setDevice(void* device) { m_device = device; }
    // A received texture, when one came; never here.
    bool receiveFrame(void** texture);
    // Ends the object.
    void release() { delete this; }

    const std::string& senderName() const { return m_name; }

private:
    std::string m_name;
    void* m_device = nullptr;
};

// A new receiver object; the caller ends it with release().
OvVelmarSpoutReceiver* GetSpoutReceive();
