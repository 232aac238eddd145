#include "d3d9/D3D9SoftConfig.h"

D3D9SoftConfig& D3D9SoftConfig::current()
{
    static D3D9SoftConfig config;
    return config;
}

void D3D9SoftConfig::reset()
{
    current() = D3D9SoftConfig();
}
