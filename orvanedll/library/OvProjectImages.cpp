#include "library/OvProjectImages.h"

#include <atomic>

namespace {
std::atomic<OvProjectImages *> installed{nullptr};
}

OvProjectImages *OvProjectImages::instance()
{
    return installed.load();
}

void OvProjectImages::install(OvProjectImages *images)
{
    installed.store(images);
}

bool OvProjectImages::isProjectOpen()
{
    OvProjectImages *images = instance();
    return images && images->projectOpen();
}
