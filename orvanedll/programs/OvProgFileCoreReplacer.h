#pragma once
// Gives the files of one program core objects of their own when their media
// item lends the same core to other users (the same video placed in the
// pre-edit and in the output program), so that a seek, a mute or new
// settings meant for this program do not hit the other. Each new core goes
// to the position the old one had, and the files that were playing resume
// together at one clock value. Every station runs the same steps in lock
// step at named sync points.
//
// Main thread only; the waits process events, so every step after a wait
// checks again that the program and the files still live.
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class OvProgramItem;
class OvProgramSingleFile;

// The program-file commands a replacement executes, at once on this station
// and never forwarded to the peers (they run the replacement themselves).
class OvReplaceCommands
{
public:
    virtual ~OvReplaceCommands() = default;
    // BatchReplaceNewCore: each file takes a new core object.
    virtual void replaceNewCores(const QStringList &fileGuids, const QList<OvProgramSingleFile *> &files);
    // ProgramFile::Seek.
    virtual void seekFile(OvProgramSingleFile *file, qint64 position);
    // Program::PlayPauseEx with the flag 1, the program's playing state, the
    // files and the clock.
    virtual void playPauseEx(OvProgramItem *program, bool playing, const QList<OvProgramSingleFile *> &files,
                             qint64 clock);
};

class OvProgFileCoreReplacer
{
public:
    static void batchPackReplace(OvProgramItem *program);
    static void packReplace(const QList<OvProgramSingleFile *> &files, OvProgramItem *program);
    static void packReplace(OvProgramSingleFile *file, OvProgramItem *program) { packReplace(QList<OvProgramSingleFile *>{file}, program); }

    // Whether the file gets a core of its own: its media lends one core to
    // several users, the core is also used by a file that is not its clone
    // in the same program, and the kind is not a sequence or a lottery.
    static bool qualifies(OvProgramSingleFile *file);

    // The command layer installs its own.
    static void setCommands(OvReplaceCommands *commands);

    // The lock-step point names, the same on every station.
    static const QString packReplacePoint;
    static const QString batchPackReplacePoint;

    static constexpr int kStateWaitMs = 100;
};
