#pragma once
// The stage area's pictures (the canvas editor's tool-bar strips) live in a
// resource file of this static library; this registers it once.
class OvStagePictures
{
public:
    static void ensureLoaded();
};
