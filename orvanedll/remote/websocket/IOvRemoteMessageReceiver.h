#pragma once
// The host program's receiver of remote-control frames (provider operation
// 4). The service calls it by slot position: the two destructor slots, stop,
// take message. It runs every request on the main thread and sends the
// non-empty replies on the frame's own socket.
struct OvRemoteMessage;

class IOvRemoteMessageReceiver
{
public:
    virtual ~IOvRemoteMessageReceiver() = default;
    // The signed-in client is gone.
    virtual void stop() = 0;
    // Takes ownership of the message.
    virtual void takeMessage(OvRemoteMessage *message) = 0;
};
