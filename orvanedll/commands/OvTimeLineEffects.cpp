#include "commands/OvTimeLineEffects.h"

#include "logging/OvLogging.h"

bool OvTimeLineEffects::switchEffect(OvProgramFileItem *, int kind, bool on)
{
    qCInfo(lcOrvane) << "Key-frame effect" << kind << (on ? "on" : "off")
                     << "not switched: the time line is not in this build";
    return false;
}

bool OvTimeLineEffects::updateEffect(OvProgramFileItem *, int kind, const OvDataPack &)
{
    qCInfo(lcOrvane) << "Key-frame effect" << kind << "not updated: the time line is not in this build";
    return false;
}
