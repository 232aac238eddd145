#pragma once
// One video capture device as the system lists it.
#include <QString>

struct OvCaptureDeviceInfo
{
    QString path;      // device node, e.g. "/dev/video0"
    QString name;      // the card's name, as shown to the user
    QString driver;
    QString busInfo;
};
