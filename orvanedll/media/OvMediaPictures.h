#pragma once
// The media kinds' pictures (icons, blank pictures, state pictures) live in
// a resource file of this static library; this registers it once.
class OvMediaPictures
{
public:
    static void ensureLoaded();
};
