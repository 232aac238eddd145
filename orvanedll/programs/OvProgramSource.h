#pragma once
// What a program opened from a pre-plan needs of that pre-plan: to be listed
// among the programs it follows. Pre-plan items implement it; a program finds
// its pre-plan by GUID through the safe-object registry and a cast, so the
// programs area does not depend on the media library.
class OvProgramItem;

class OvProgramSource
{
public:
    virtual ~OvProgramSource() = default;

    virtual void addProgram(OvProgramItem *program) = 0;
};
