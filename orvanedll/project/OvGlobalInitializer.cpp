#include "project/OvGlobalInitializer.h"

class IOrvaneDllProvider;

// The library's export; present when the whole library is linked, absent in
// test programs that link this area alone.
extern "C" IOrvaneDllProvider *GetDllProvider() __attribute__((weak));

OvGlobalInitializer *OvGlobalInitializer::instance()
{
    if (GetDllProvider)
        GetDllProvider();
    return Instance<OvGlobalInitializer>::instance();
}

void OvGlobalInitializer::addInitializer(Initializer initializer)
{
    if (initializer)
        m_initializers.push_back(std::move(initializer));
}

void OvGlobalInitializer::runInitializers()
{
    // A closure may add further ones; they run in this sweep too.
    for (size_t at = 0; at < m_initializers.size(); ++at) {
        const Initializer run = m_initializers[at];
        run();
    }
}

// Its meta-object stays in this object file, which the shell's tests link alone.
#include "moc_OvGlobalInitializer.cpp"
