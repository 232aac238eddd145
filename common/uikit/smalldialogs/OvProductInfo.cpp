#include "smalldialogs/OvProductInfo.h"
#include "smalldialogs/OvUpdateService.h"

#include <atomic>
#include <mutex>

namespace {
std::mutex productInfoMutex;
OvProductInfo &productInfo()
{
    static OvProductInfo info;
    return info;
}
std::atomic<OvUpdateService *> installedUpdateService{nullptr};
}

const OvProductInfo &OvProductInfo::current()
{
    std::lock_guard<std::mutex> lock(productInfoMutex);
    return productInfo();
}

void OvProductInfo::setCurrent(const OvProductInfo &info)
{
    std::lock_guard<std::mutex> lock(productInfoMutex);
    productInfo() = info;
}

OvUpdateService::~OvUpdateService()
{
    OvUpdateService *self = this;
    installedUpdateService.compare_exchange_strong(self, nullptr);
}

OvUpdateService *OvUpdateService::instance()
{
    return installedUpdateService.load();
}

void OvUpdateService::setInstance(OvUpdateService *service)
{
    installedUpdateService.store(service);
}
