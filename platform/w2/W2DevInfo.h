#pragma once
// One W2 unit as its status reports describe it, keyed by its control
// link's id. Shared: the controller's list holds one reference, the
// configuration page's rows more.
#include <QString>

#include <memory>

struct W2DevInfo
{
    int port = 0;       // from the first report; 255 marks an external unit
    QString comName;    // "COM" and the serial port's number
    bool isOn = false;
    int width = 0;
    int height = 0;
    QString devId;
    QString devName;    // "W2_<w>*<h>" for an external unit, "PSW2_<port>" otherwise

    bool isInside() const { return port != 255; }
    static QString nameFor(int port, int width, int height);
};

using W2DevInfoPtr = std::shared_ptr<W2DevInfo>;
