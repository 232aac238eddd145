#pragma once
// Items that draw their own pictures answer the player core's requests for
// the current picture of a memory-picture input through this interface. The
// player callback finds the creator of the core object and, when it is a
// producer, asks it on the core's memory-picture thread.
struct IOrvaneRenderObject;
struct MemoryImageRequest;

class OvMemoryImageProducer
{
public:
    virtual ~OvMemoryImageProducer() = default;
    virtual void pushImage(IOrvaneRenderObject *core, MemoryImageRequest *request) = 0;
};
