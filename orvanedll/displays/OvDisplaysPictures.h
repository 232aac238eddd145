#pragma once
// The displays area's pictures (the send switch, the marks' row icon) live in
// a resource file of this static library; this registers it once.
class OvDisplaysPictures
{
public:
    static void ensureLoaded();
};
