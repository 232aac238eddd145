#pragma once
// The creation and settings record of a render rectangle: what it draws
// (source), where (destination, area and coordinate space), with which play
// settings, and its flags. A default record is all zero or null except
// `visible`.
#include "interfaces/PlayerTypes.h"

#include <cstdint>

struct IOrvaneRenderItem;
struct IOrvaneRenderObject;
class OvAbstractRenderObject;
class OvPointRectMapper;
class OvRenderRectOwner;

struct st_RenderRectInfo
{
    // The rectangle's part in a program switch.
    enum SwitchFlag : int32_t { SwitchNone = 0, SwitchIn = 1, SwitchOut = 2 };
    // What the source is, and so how it is released with the rectangle.
    enum SourceKind : int32_t { SourceFile = 0, SourceCanvasTarget = 1, SourceFrame = 2, SourceRealTexture = 4 };
    // The space `dstRect` is given in.
    enum CoordinateSpace : int32_t { CanvasSpace = 0, RealTextureSpace = 1, WindowSpace = 2 };
    // The creator's tag in `group`: the views a rectangle belongs to. Frames
    // and grid cells a rectangle makes for itself have none (0).
    enum Group : int32_t {
        GroupPreEditStage = 1,   // a program's media on a pre-edit stage, the canvas editor's own
        GroupRealStage = 2,      // a program's media on a real stage
        GroupEchoView = 3,       // the program echo view
        GroupCanvasToWindow = 4, // an output's or screen's region of a canvas in an output window
        GroupW6MonitorEditor = 5,
        GroupWarpView = 6,
        GroupMergeView = 7
    };

    OvRenderRectOwner *owner = nullptr;
    IOrvaneRenderItem *renderItem = nullptr;     // made by the rectangle
    IOrvaneRenderObject *source = nullptr;
    OvAbstractRenderObject *destination = nullptr;
    int32_t sourceKind = SourceFile;
    int32_t coordinateSpace = CanvasSpace;
    PointRect srcRect{};                          // all zero: the whole source
    PointRect dstRect{};
    SwitchFlag switchFlag = SwitchNone;
    OvPointRectMapper *mapper = nullptr;
    PLAY_PROPERTY playProperty{};
    bool visible = true;
    bool editEnabled = false;
    int32_t group = 0;
    float angle = 0.0f;                           // whole degrees, clockwise
    int32_t sourceWidth = 0;
    int32_t sourceHeight = 0;
    bool locked = false;
    bool hdrToSdr = false;
};
