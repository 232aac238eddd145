#include "outputs/OutputsRegistration.h"

#include "engine/OvMediaRenderFactory.h"
#include "outputs/CCaptureOutput.h"
#include "outputs/CNdiOutput.h"
#include "outputs/COutput.h"
#include "outputs/CSpoutOutput.h"
#include "outputs/LedRowSender.h"
#include "outputs/OutputsLog.h"
#include "ovconfig/OvConfiger.h"

#include <algorithm>

namespace {
// Where LED rows go: broadcast unless the settings name an address (a
// controller's own, or loopback), a port and a datagram rate.
LedRowDestination ledRowDestinationFromSettings()
{
    LedRowDestination destination;
    const OvConfiger* settings = OvConfiger::instance();
    if (!settings)
        return destination;
    if (settings->contains(QStringLiteral("LedRowAddress")))
        destination.address = settings->stringValue(QStringLiteral("LedRowAddress")).toStdString();
    if (settings->contains(QStringLiteral("LedRowPort"))) {
        const int port = settings->getConfigInt(QStringLiteral("LedRowPort"));
        if (port > 0 && port <= 65535)
            destination.port = static_cast<uint16_t>(port);
        else
            qCWarning(lcOutputs, "LED rows: port %d is not valid; %d is used", port, LedRowDestination::kDefaultPort);
    }
    if (settings->contains(QStringLiteral("LedRowDatagramRate")))
        destination.datagramsPerSecond = std::max(0, settings->getConfigInt(QStringLiteral("LedRowDatagramRate")));
    return destination;
}
} // namespace
#include "outputs/OvPCOutputStream.h"

void RegisterOutputParts()
{
    OvMediaRenderFactory& factory = OvMediaRenderFactory::instance();
    factory.createOutput = [](std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) -> IOrvaneOutput* {
        return new COutput(std::move(renderer), mixer);
    };
    factory.createNdiOutput = [](CRenderTargetCapture* capture) -> IOrvaneOutput* {
        return new CNdiOutput(capture);
    };
    factory.createSpoutOutput = [](CRenderTargetCapture* capture) -> IOrvaneOutput* {
        return new CSpoutOutput(capture);
    };
    factory.detachCapture = [](IOrvaneOutput* output) {
        if (auto* sender = dynamic_cast<CCaptureOutput*>(output))
            sender->DetachCapture();
    };
    factory.createLedRowSender = []() -> std::function<void(const uint8_t*, int32_t, int32_t)> {
        auto sender = std::make_shared<LedRowSender>(ledRowDestinationFromSettings());
        return [sender](const uint8_t* pixels, int32_t width, int32_t height) {
            sender->SendPicture(pixels, width, height);
        };
    };
    factory.createPreviewManager = [](int32_t width, int32_t height) -> std::unique_ptr<IOutputManager> {
        auto manager = std::make_unique<OvPCOutputStream>();
        if (manager->Init(width, height, 0) != 0)
            return nullptr;
        return manager;
    };
}
