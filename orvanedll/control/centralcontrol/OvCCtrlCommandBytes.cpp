#include "control/centralcontrol/OvCCtrlCommandBytes.h"

#include "control/centralcontrol/OvCCtrlCmdLet.h"

namespace CentralControl {

namespace commandbytes_detail {
int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
} // namespace commandbytes_detail

QString OvCCtrlCommandBytes::cleanHex(const QString &text)
{
    QString digits = text.simplified();
    digits.remove(QLatin1Char(' '));
    if (digits.size() % 2 != 0)
        digits.prepend(QLatin1Char('0'));
    return digits;
}

std::optional<QByteArray> OvCCtrlCommandBytes::fromHex(const QString &text)
{
    const QString digits = cleanHex(text);
    if (digits.isEmpty() || digits.size() / 2 > maxHexBytes)
        return std::nullopt;
    QByteArray bytes;
    bytes.reserve(digits.size() / 2);
    for (int at = 0; at < digits.size(); at += 2) {
        const int high = commandbytes_detail::hexDigit(digits.at(at));
        const int low = commandbytes_detail::hexDigit(digits.at(at + 1));
        bytes.append(char(high < 0 || low < 0 ? 0 : high * 16 + low));
    }
    return bytes;
}

QByteArray OvCCtrlCommandBytes::fromText(const QString &text)
{
    return text.toUtf8();
}

std::optional<QByteArray> OvCCtrlCommandBytes::of(const st_CommonCmdSendStru &request)
{
    switch (request.commandSendType) {
    case st_CommonCmdLet::Hex:
        return fromHex(request.commandText);
    case st_CommonCmdLet::Text:
        return fromText(request.commandText);
    default:
        return std::nullopt;
    }
}

} // namespace CentralControl
