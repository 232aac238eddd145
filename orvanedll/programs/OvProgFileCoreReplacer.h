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

// The station-network side of one replacement: the sync point of the
// operation, the agreed clock and the local station request that rebuilds a
// program's cores. The single-station default reports nothing, waits for
// nobody and answers with the player core's clock.
class OvReplaceSyncPoint
{
public:
    virtual ~OvReplaceSyncPoint() = default;
    virtual void reportProgress(int progress) { (void)progress; }
    // Waits until every station reached the progress, at most the time-out.
    virtual void syncAndWait(int progress, int timeoutMs) { (void)progress, (void)timeoutMs; }
    // The clock value every station plays at (asked only while the station
    // network runs and this station is no control end).
    virtual qint64 agreedClock(int progress, int timeoutMs);
    // Waits, at most the time-out, until this station's answer to station
    // request 10001 (the program has loaded) is true.
    virtual void refreshProgram(const QString &programGuid, int timeoutMs);
};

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

    // The command layer installs its own (the sync points come from the
    // station network's seam, OvStationSyncPoints).
    static void setCommands(OvReplaceCommands *commands);

    static constexpr int kStateWaitMs = 100;
};
