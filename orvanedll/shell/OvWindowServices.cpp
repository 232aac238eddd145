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
