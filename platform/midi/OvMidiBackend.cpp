#include "midi/OvMidiBackend.h"

#include "midi/OvRtMidiBackend.h"

namespace {
OvMidiBackend *&installed()
{
    static OvMidiBackend *backend = nullptr;
    return backend;
}
} // namespace

OvMidiBackend *OvMidiBackend::instance()
{
    if (OvMidiBackend *backend = installed())
        return backend;
    static OvRtMidiBackend system;
    return &system;
}

void OvMidiBackend::install(OvMidiBackend *backend)
{
    installed() = backend;
}
