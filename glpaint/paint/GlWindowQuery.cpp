#include "paint/GlWindowQuery.h"

#include "paint/GlxConnection.h"

#include <mutex>

bool GlWindowQuery::clientSize(unsigned long window, int* width, int* height)
{
    static std::mutex mutex;
    static GlxConnection connection;
    std::lock_guard<std::mutex> lock(mutex);
    if (!window || !connection.open())
        return false;
    return connection.windowGeometry(window, width, height, nullptr);
}
