#pragma once
// The parameter record of one program file item: a piece of media placed on
// a program's canvas, with its corners, clip edges, picture adjustment, time
// cut, play and end modes, sound routing and render effects.
//
// Reading a pack takes every missing key as the constructed default below
// (a pack without "iVolume" plays at full volume), except "guid", which a
// missing key, or one that gives no text, turns into a new GUID so that two
// files never share one.
#include "interfaces/PlayerTypes.h"

#include "effects/OvCoverShape.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"

#include <QBitArray>
#include <QPointF>
#include <QSize>
#include <QVector>
#include <QString>

struct st_ProgramFileInfoStru
{
    st_ProgramFileInfoStru();

    int type = 0;                   // media kind bit of the placed media
    int width = 0;                  // source size when the clip edges were set
    int height = 0;
    float angle = 0.0f;
    float fAspect = 0.0f;
    float iVolume = 100.0f;
    float fAlpha = 1.0f;
    float fBright = 0.0f;
    float fContrast = 0.0f;
    float fSaturation = 0.0f;
    float clipUp = 0.0f;            // source pixels cut off each edge
    float clipDown = 0.0f;
    float clipLeft = 0.0f;
    float clipRight = 0.0f;
    int clipMode = 0;
    bool clipStretch = true;
    bool hMirror = false;
    bool vMirror = false;
    QString name;
    QString guid;
    QString resourceid;             // the placed media item
    PointRect position{};           // corners on the program canvas
    QString cloneID = QStringLiteral("{nullptr_guid}");
    QString debugID = QStringLiteral("{nullptr_guid}");
    qint64 starttime = 0;           // time cut, milliseconds
    qint64 endtime = 0;
    qint64 offsettime = 0;          // start inside the program
    qint64 playtime = 0;            // fixed play duration (play mode 1)
    bool runtime_autoPlay = false;
    qint64 runtime_llCurPos = 0;
    float fSpeed = 1.0f;
    bool enableaudio = false;
    bool loop = false;
    bool locked = false;
    bool startAlpha = true;
    bool keepAspect = false;
    bool transparent = true;
    bool bIndependentPlay = false;
    int lostSigSrcState = 0;
    int timeInterval = 10000;       // office page interval, milliseconds
    int startPage = 1;
    bool enableSpecifyStartPage = false;
    int runtime_iCurrentPage = 1;
    int playCount = 1;              // play mode 2
    bool continueProgress = false;
    bool mainfile = false;
    int lotteryDisplayMode = 0;
    bool follow = false;
    bool bOutputPage = false;
    int iOutPutPixSize = 100;
    // 0 stop, 1 freeze on the last frame, 2 next pre-plan, 3 the pre-plan
    // named by nextPlayResourceId, 4 loop.
    int endMode = 0;
    // 0 the time cut (or the whole media), 1 playtime, 2 the cut playCount times.
    int playMode = 0;
    QString nextPlayResourceId;
    bool enableTimeCut = false;
    bool enableYCStretch = true;
    int soundCard = 0;
    QBitArray soundChannelArray;
    bool bTimeCodeSnd = false;
    qint64 llTimeCodeOffset = 0;
    OvDataPack effects;             // one child per render effect
    // The key-frame effects as stored: the pack "timeEffect" with one
    // "effectItem" child per switched-on kind; a file item hands it to its
    // time effect, which keeps the live one here.
    OvDataPack timeEffect;
    // The cover effect's shape (not saved with the file's keys: the cover
    // effect keeps its text form in its "coverImage" value, read back from
    // the "Effects" pack).
    CoverShape coverShape;

    void bindTo(OvDataBinder &binder);
    // Writes every key, run-time keys into the run-time table, then appends
    // a deep copy of the effects and, when a kind is on, of the key-frame
    // effects.
    void toPack(OvDataPack pack) const;
    void fromPack(const OvDataPack &pack);
    // The record the pack holds, as fromPack reads it into a new record:
    // its two effect packs are made once each, not made and replaced.
    static st_ProgramFileInfoStru readFrom(const OvDataPack &pack);

    // Base64 of the bit array's data-stream bytes; a text that does not
    // decode gives an empty array.
    static QString channelsToText(const QBitArray &channels);
    static QBitArray channelsFromText(const QString &text);

private:
    // A record whose two effect packs are null handles until it is read.
    struct WithoutPacks
    {
    };
    explicit st_ProgramFileInfoStru(WithoutPacks);
    void readKeys(const OvDataPack &pack);
};
