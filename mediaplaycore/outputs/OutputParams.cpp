#include "outputs/OutputParams.h"

void OutputParams::AddRefs()
{
    for (int32_t i = 0; i < videoInputCount; ++i)
        if (videoInputs[i])
            videoInputs[i]->AddRef();
    if (referenceFile)
        referenceFile->AddRef();
    if (audioInput)
        audioInput->AddRef();
}

void OutputParams::ReleaseRefs()
{
    for (int32_t i = 0; i < videoInputCount; ++i)
        if (videoInputs[i])
            videoInputs[i]->Release();
    if (referenceFile)
        referenceFile->Release();
    if (audioInput)
        audioInput->Release();
}
