#pragma once
// What an output or screen does with the picture it shows; stored as an int
// in the record's "transform". Its type is int, so a value a project file
// or a peer brings from outside this list is kept as it is and does nothing.
enum E_ScreenTransformMode : int {
    NoTransform = 0,     // the value of a new screen
    SpecialEdit = 1,     // the layout rectangle is edited corner by corner
    DeforMerge = 2,      // warp and blend; the value of a new record
    SpecialShaped = 3,   // special-shape LED map
    Scalable = 4,
};
