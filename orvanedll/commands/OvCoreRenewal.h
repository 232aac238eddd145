#pragma once
// The steps the core-renewal commands share: a program file gives back the
// core object it shares and takes a new one of its media, keeps its play
// property, sound card and channels, and its clones in the same program
// move to the new object with it. Every step finds the file again by GUID,
// as the waits between them run other main-thread work.
#include <QBitArray>
#include <QString>

#include "interfaces/PlayerTypes.h"
#include "ovconfig/OvWaitSetting.h"

class OvProgramSingleFile;

struct OvCoreRenewal
{
    static constexpr int playListType = 0x400;
    static constexpr int rewindState = 11;
    // How long a renewal waits for the new core to open before it restores
    // what it can without it: the setting "CoreRenewalOpenWaitMs", 10 s when
    // it has no value.
    static constexpr int openWaitMs = 10000;
    static const OvWaitSetting openWait;

    QString guid;
    QString programGuid;
    int playState = 0;
    PLAY_PROPERTY property{};
    int soundCard = 0;
    QBitArray soundChannels;

    static OvProgramSingleFile *find(const QString &guid);
    // Notes the file's state; steps 3 and 4: the old core goes, a new one
    // in the file's preview mode comes (paused, shown by the rectangle).
    // False when no core was made.
    static bool renew(OvProgramSingleFile *file, OvCoreRenewal &noted);
    // Sound back, streams on (video, no audio), clones onto the new core,
    // the rewind state back.
    static void restore(const OvCoreRenewal &noted);
};
