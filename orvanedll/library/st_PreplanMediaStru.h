#pragma once
// The parameter record of a pre-plan item: a cue, a main KV, a picture KV or
// an entry of the program and sub-program libraries. Of the common record it
// uses the GUID, the name and the path; it adds the pre-plan's settings and
// the pack of its programs (one "Program" child per program).
//
// Copies share the program pack, as data-pack handles do; the pack form
// carries deep copies of the programs, so a written or read pack never shares
// nodes with the record.
#include "media/st_MediaInfoStru.h"

#include <memory>

// Kind of set a pre-plan item holds.
enum E_PrePlanCreateType {
    PPCT_PrePlan = 0,
    PPCT_MainKV = 1,
    PPCT_PictureKV = 2,
};

// Library role of a pre-plan item.
enum E_PreplanDataType {
    PPDT_PrePlan = 0,
    PPDT_Program = 1,
    PPDT_SubProgram = 2,
};

// How the programs of a pre-plan meet what the stage shows.
enum E_PreplanInvokeType {
    PPIT_MainProgram = 0,  // they replace it
    PPIT_Insert = 1,       // they play in between
};

struct st_PreplanMediaStru : st_MediaInfoStru
{
    static constexpr int noKvKey = -1;
    static constexpr qint64 defaultLoopPeriod = 600000;  // ten minutes
    static constexpr int defaultFade = 500;

    st_PreplanMediaStru();

    static std::shared_ptr<st_MediaInfoStru> emptyRecord();
    // The KV key index a stored value stands for: 0, 1 or 2, else none.
    static int validKvIndex(int stored);

    void pack(OvDataPack pack) const override;
    void unpack(const OvDataPack &pack) override;

    OvDataPack programPack;
    QString shortcut;
    int kvshortcut = noKvKey;
    int createType = PPCT_PrePlan;
    int dataType = PPDT_PrePlan;
    int invokeType = PPIT_MainProgram;
    QString cloneFrom = QStringLiteral("{nullptr_guid}");
    bool used = false;
    bool isusing = false;
    bool timeCodeSnd = false;
    qint64 timeCodeOffset = 0;
    bool timeCodeLoop = false;
    qint64 timeCodeLoopPeroid = defaultLoopPeriod;
    int inDuration = defaultFade;
    int outDuration = defaultFade;
};
