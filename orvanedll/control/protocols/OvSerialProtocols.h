#pragma once
// Gives the COM device manager the protocol of every kind of hardware it
// recognises: the central-control protocol for consoles, W2 units and the
// universal control box, the splice protocol for splicers and the
// display-panel protocol for display panels.
class OvSerialProtocols
{
public:
    static void install();
};
