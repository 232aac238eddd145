#include "outputs/OutputsRegistration.h"

#include "engine/OvMediaRenderFactory.h"
#include "outputs/COutput.h"

void RegisterOutputParts()
{
    OvMediaRenderFactory& factory = OvMediaRenderFactory::instance();
    factory.createOutput = [](std::shared_ptr<IVideoRender> renderer, CAudioMixer* mixer) -> IOrvaneOutput* {
        return new COutput(std::move(renderer), mixer);
    };
}
