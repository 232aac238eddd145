#include "project/OvGlobalInitializer.h"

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
