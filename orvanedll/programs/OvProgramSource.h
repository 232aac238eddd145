#pragma once
// What a program opened from a pre-plan needs of that pre-plan: to be listed
// among the programs it follows. Pre-plan items implement it; a program finds
// its pre-plan by GUID through the safe-object registry and a cast, so the
// programs area does not depend on the media library.
#include <QList>

class OvProgramItem;

class OvProgramSource
{
public:
    virtual ~OvProgramSource() = default;

    virtual void addProgram(OvProgramItem *program) = 0;
    // While a project is open, the programs opened from the pre-plan this
    // one was cloned from (that pre-plan's own, in order); the files of a
    // clone's programs share their cores. Empty for a pre-plan that is no
    // clone.
    virtual QList<OvProgramItem *> cloneSourcePrograms() const { return {}; }
};
