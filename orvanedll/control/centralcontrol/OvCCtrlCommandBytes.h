#pragma once
// The bytes a central-control command puts on the wire. Hexadecimal text
// loses its white space, gets a "0" in front when its digit count is odd
// and is read two digits a byte (a pair that is no number is 00); text is
// sent as its UTF-8 bytes, exactly as typed. A hexadecimal command is at
// most maxHexBytes long: longer ones, empty ones and other send types give
// nothing.
#include "control/centralcontrol/OvCCtrlCommandSender.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace CentralControl {

class OvCCtrlCommandBytes
{
public:
    static constexpr int maxHexBytes = 1024;

    static std::optional<QByteArray> fromHex(const QString &text);
    static QByteArray fromText(const QString &text);
    // By the request's send type.
    static std::optional<QByteArray> of(const st_CommonCmdSendStru &request);
    // The digits that fromHex reads: no white space, even in number.
    static QString cleanHex(const QString &text);
};

} // namespace CentralControl
