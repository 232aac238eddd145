#pragma once
// What the application object's notify() swallows: station-network messages
// (2515 to 2521) while the network has no core, and mouse and key input
// (event types 2 to 7) while a project opens or closes. Everything else is
// delivered. Kept as a pure decision so it can be checked on its own.
class OvInputGate
{
public:
    struct State
    {
        bool networkHasCore = false;
        bool projectManagerReleased = false;
        bool projectInTransition = false;
    };

    static bool isStationMessage(int type) { return type >= 2515 && type <= 2521; }
    static bool isUserInput(int type) { return type >= 2 && type <= 7; }
    static bool swallows(int type, const State &state);
};
