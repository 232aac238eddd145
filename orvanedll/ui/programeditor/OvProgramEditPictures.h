#pragma once
// The program editing area's pictures live in a resource file of this
// static library; this registers it once.
class OvProgramEditPictures
{
public:
    static void ensureLoaded();
};
