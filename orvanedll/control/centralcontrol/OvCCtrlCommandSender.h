#pragma once
// A request to send one central-control command, and the base of the
// senders that carry it out, one per connection type. (The request is also
// called the command record.)
#include <QObject>
#include <QString>

namespace CentralControl {

struct st_CommonCmdSendStru
{
    // 0 COM, 1 UDP, 2 TCP.
    int connectionType = 0;
    // 0 hexadecimal digits, 1 text; anything else sends nothing.
    int commandSendType = 0;
    QString address;
    int port = 0;
    QString com;
    int baudRate = 0;
    int comDataBits = 8;
    // 1, 2, or 3 for one and a half.
    int comStopBit = 1;
    // 0 none, 1 odd, 2 even, 3 mark, 4 space.
    int comParity = 0;
    QString commandText;
};

class OvCCtrlCommandSender : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // True when the whole command went out.
    virtual bool send(const st_CommonCmdSendStru &request) = 0;
};

} // namespace CentralControl
