#pragma once
// One output's warp and blend objects. Either may be empty. The objects are
// shared: whoever holds a copy (a render rectangle being fed, a caller of
// the manager) keeps them alive after the tuple is replaced.
#include <memory>

class CColorAdjust;
class CImageWarp;
class OvMonitorItem;

struct DeforMergeTuple
{
    std::shared_ptr<CColorAdjust> merge;
    std::shared_ptr<CImageWarp> warp;
    OvMonitorItem *monitor = nullptr;
};
