#pragma once
// The record the resource-use detector hands to its callback, in whole
// percent; a figure this machine does not offer is -1 (shown as absent).
#include <QtGlobal>

struct st_ConsumptionData
{
    qint32 memoryLoad = 0;
    qint32 spare = 0;
    qint32 videoMemoryLoad = -1;
    qint32 cpuLoad = 0;
    qint32 diskUsage = 0;
    qint32 temperature = -1;
};
