#include "singleton/OvReleaseCallbacks.h"

#include <mutex>
#include <vector>

namespace {

struct ReleaseList
{
    std::mutex mutex;
    std::vector<std::function<void()>> callbacks;
};

ReleaseList &releaseList()
{
    // Never destroyed: objects released late in process exit may still register.
    static ReleaseList *list = new ReleaseList;
    return *list;
}

bool takeNewestCallback(std::function<void()> &callback)
{
    ReleaseList &list = releaseList();
    std::lock_guard<std::mutex> lock(list.mutex);
    if (list.callbacks.empty())
        return false;
    callback = std::move(list.callbacks.back());
    list.callbacks.pop_back();
    return true;
}

} // namespace

void addReleaseCallback(std::function<void()> callback)
{
    if (!callback)
        return;
    ReleaseList &list = releaseList();
    std::lock_guard<std::mutex> lock(list.mutex);
    list.callbacks.push_back(std::move(callback));
}

void runReleaseCallbacks()
{
    std::function<void()> callback;
    while (takeNewestCallback(callback)) {
        callback();
        callback = nullptr;
    }
}
