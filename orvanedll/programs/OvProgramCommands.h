#pragma once
// The program commands that the program item runs (the duration dialog, and
// the seeks of a whole program). The content-commands subsystem installs its
// runner here, which builds the named commands and runs them through the
// executor (and so on the peers); until then the built-in runner does the
// work on this station.
#include "shell/OvInstalledSeam.h"

#include <QtGlobal>

class OvProgramItem;

class OvProgramCommands : public OvInstalledSeam<OvProgramCommands>
{
public:
    // Bus message with the program whose duration a command set.
    enum { MsgDurationSet = 1302 };

    static OvProgramCommands *instance() { return shared(); }

    virtual ~OvProgramCommands() = default;
    // CmdImpl::Program::SetDuration: the program keeps the duration and
    // passes it to its core program; nothing happens for a program that has
    // gone.
    virtual void setDuration(OvProgramItem *program, qint64 milliseconds);
};
