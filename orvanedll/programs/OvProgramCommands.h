#pragma once
// The program commands that the program item runs (the duration dialog, and
// the seeks of a whole program). The built-in runner builds the named
// commands and runs them through the executor: the group seek goes on to the
// peer stations, which rebuild it from its pack; the file seeks of a step
// seek stay on this station. Tests install a recorder instead.
#include "shell/OvInstalledSeam.h"

#include "command/OvCommandTypes.h"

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

    // CmdImpl::Program::GroupSeek, run at once (never merged): every
    // station moves the program its stage shows (the output stage for an
    // output program, else the pre-edit stage) in lock-step. Built through
    // the command factory in its pack form (0 the output stage, 1 the
    // position), so this area needs no link to the program commands.
    virtual void groupSeek(OvProgramItem *program, qint64 position);
    // CmdImpl::ProgramFile::Seek.
    virtual void seekFile(OvProgramFileItem *file, qint64 position);
    // The program manager gives the files of the pre-edit stage cores of
    // their own before a seek.
    virtual void replacePreeditFileCores();

    // The station network: this station's node role is the master's (a
    // single station is its own master); peers that show (backup, slave and
    // display roles) are known.
    enum { MasterRole = 0x2, ShowingPeerRoles = 0x4 | 0x8 | 0x10 };
    virtual bool isMasterStation() const;
    virtual bool hasShowingPeers() const;
    // The end actions of program files. Whether this station acts on a
    // file's end (a station that only follows a master does not).
    virtual bool mayRunEndActions() const { return true; }
    // The media manager's current pre-plan of the real stage, followed to
    // the first source of its clone chain; empty when there is none.
    virtual QString currentPreplanRoot() const { return QString(); }
    // Opens the pre-plan on the stage (the user-operation facade's
    // open-pre-plan, fade 2, on this station); false when it cannot.
    virtual bool openPreplan(const QString &preplanGuid, const QString &stageGuid);

    // Opens the pre-plan on the stage here alone and at once, through the
    // open-pre-plan command (a station following its master); false when
    // that command is not in this build or did not run.
    virtual bool openPreplanHere(const QString &preplanGuid, const QString &stageGuid, bool play);
    // The open-pre-plan command that opens the pre-plan on the stage, played
    // or paused, under a new GUID, as the command reads it from its pack;
    // null when this build has not that command.
    static OvCMD::CommandPtr openPreplanCommand(const QString &preplanGuid, const QString &stageGuid, bool play);

    // Turns the file's office document to the page (0-based) through the
    // office page command (its media item and the page): on this station
    // alone (sync flags 0) when `hereOnly`, else with the command's own
    // flags. A build without that command turns the page here directly.
    virtual void changeOfficePage(OvProgramFileItem *file, int pageIndex, bool hereOnly);

    // The play clock commands carry; 0 means at once.
    virtual qint64 playClock() const { return 0; }
};
