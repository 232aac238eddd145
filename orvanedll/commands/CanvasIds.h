#pragma once
// Type ids of the canvas commands.
namespace CmdImpl::Canvas {

enum TypeId : int {
    ClearStageId = 602,
    PreeditOutputBeginId = 603,
    PreeditOutputEndId = 604,
    CopyOutputToPreeditId = 605,
    SetPreviewModeId = 606,
};

} // namespace CmdImpl::Canvas
