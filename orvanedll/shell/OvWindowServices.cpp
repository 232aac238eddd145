#include "shell/OvWindowServices.h"

OvWindowServices &OvWindowServices::shared()
{
    static OvWindowServices services;
    return services;
}

void OvWindowServices::reset()
{
    *this = OvWindowServices();
}

void OvWindowServices::rescan(const QString &path) const
{
    if (rescanMediaPath)
        rescanMediaPath(path);
}

void OvWindowServices::createCustomDevices() const
{
    if (createCustomDeviceManager)
        createCustomDeviceManager();
}
