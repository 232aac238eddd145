#include "outputs/OutputsRegistration.h"

#include "engine/OvMediaRenderFactory.h"
#include "outputs/COutput.h"
#include "outputs/OvPCOutputStream.h"

void RegisterOutputParts()
{
    OvMediaRenderFactory& factory = OvMediaRenderFactory::instance();
    factory.createOutput = [](std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) -> IOrvaneOutput* {
        return new COutput(std::move(renderer), mixer);
    };
    factory.createPreviewManager = [](int32_t width, int32_t height) -> std::unique_ptr<IOutputManager> {
        auto manager = std::make_unique<OvPCOutputStream>();
        if (manager->Init(width, height, 0) != 0)
            return nullptr;
        return manager;
    };
}
