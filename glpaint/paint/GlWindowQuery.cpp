#include "paint/GlWindowQuery.h"

#include "paint/GlxConnection.h"

#include <mutex>

bool GlWindowQuery::clientSize(unsigned long window, int* width, int* height)
{
    static std::mutex mutex;
    // Never destroyed: the render thread asks while the process exits.
    static GlxConnection& connection = *new GlxConnection;
    std::lock_guard<std::mutex> lock(mutex);
    if (!window || !connection.open())
        return false;
    return connection.windowGeometry(window, width, height, nullptr);
}
