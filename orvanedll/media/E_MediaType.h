#pragma once
// The media kinds, one bit each. Group types reuse some of these values.
enum E_MediaType : int {
    MT_None = 0,
    MT_Video = 0x1,
    MT_Audio = 0x2,
    MT_Picture = 0x4,
    MT_ScreenShot = 0x8,
    MT_Subtitle = 0x10,
    MT_Capture = 0x20,
    MT_PowerPoint = 0x40,
    MT_Http = 0x80,
    MT_Program = 0x100,
    MT_Debug = 0x200,
    MT_PlayList = 0x400,
    MT_NumClock = 0x800,
    MT_Browser = 0x1000,
    MT_Word = 0x2000,
    MT_Pdf = 0x4000,
    MT_Excel = 0x8000,
    MT_Entrance = 0x10000,
    MT_PrePlan = 0x20000,
    MT_CountDown = 0x40000,
    MT_Table = 0x80000,
    MT_Weather = 0x100000,
    MT_SimulateClock = 0x200000,
    MT_PositiveTime = 0x400000,
    MT_Ndi = 0x800000,
    MT_Lottery = 0x1000000,
    MT_Effect = 0x2000000,
    MT_Virtual = 0x4000000,
    MT_RovivizeRore = 0x8000000,
    MT_SequenceFrames = 0x10000000,
    MT_BoxBody = 0x20000000,
    MT_Spout = 0x40000000,
};

// Init states of a core-object creator.
enum E_InitState : int { IS_Initialising = 2, IS_Ready = 3, IS_Failed = 4 };
// Source states: whether the media's source is present.
enum E_SourceState : int { SS_Missing = 6, SS_Present = 7 };
