// Hands the engine the outputs this library is built with.
#include "outputs/OutputsRegistration.h"

namespace {
bool registerOutputs()
{
    RegisterOutputParts();
    return true;
}

const bool g_outputsRegistered = registerOutputs();
} // namespace
