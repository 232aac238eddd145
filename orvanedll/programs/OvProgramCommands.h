#pragma once
// The program commands that the program item runs (the duration dialog, and
// the seeks of a whole program). The content-commands subsystem installs its
// runner here, which builds the named commands and runs them through the
// executor (and so on the peers); until then the built-in runner does the
// work on this station.
#include "shell/OvInstalledSeam.h"

#include <QList>
#include <QtGlobal>

class OvProgramFileItem;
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

    // What a group seek and a step seek run. A relayed group seek is applied
    // once on each station: each station runs it and the commands below on
    // itself only, so nothing is sought twice.
    // CmdImpl::Program::GroupSeek, to the peer stations (a single station
    // has none).
    virtual void relayGroupSeek(bool isOutput, qint64 position);
    // CmdImpl::GlobalCtrl::PlayPause with pause, on this station only.
    virtual void pauseProgram(OvProgramItem *program, qint64 clock);
    // CmdImpl::Program::Seek.
    virtual void seekProgram(OvProgramItem *program, qint64 position, qint64 clock);
    // CmdImpl::Program::PlayPauseEx with play: the files, and the program
    // itself too when wholeProgram is set.
    virtual void playFiles(OvProgramItem *program, bool wholeProgram, const QList<OvProgramFileItem *> &files,
                           qint64 clock);
    // CmdImpl::ProgramFile::Seek.
    virtual void seekFile(OvProgramFileItem *file, qint64 position);
    // The program manager gives the files of the pre-edit stage cores of
    // their own before a seek (none to give without it).
    virtual void replacePreeditFileCores() {}

    // The station network: this station is the master; peers that show
    // (display and standby roles) are connected. A single station is neither.
    virtual bool isMasterStation() const { return false; }
    virtual bool hasShowingPeers() const { return false; }
    // The play clock commands carry; 0 means at once.
    virtual qint64 playClock() const { return 0; }
};
