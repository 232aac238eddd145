#include "control/external/OvOscParser.h"

#include "control/external/OSCVal.h"

#include "logging/OvLogging.h"

#include <QRegularExpression>

#include <cstring>

namespace {
// The text from `offset` up to its zero byte; false when there is no zero
// byte inside the datagram.
bool textAt(const QByteArray &datagram, int offset, QString *text)
{
    if (offset >= datagram.size())
        return false;
    const char *start = datagram.constData() + offset;
    const void *end = std::memchr(start, 0, size_t(datagram.size() - offset));
    if (!end)
        return false;
    *text = QString::fromLatin1(start, int(static_cast<const char *>(end) - start));
    return true;
}
} // namespace

int OvOscParser::packetKind(const QByteArray &datagram)
{
    if (datagram.startsWith('/'))
        return 0;
    if (datagram.startsWith('#'))
        return 1;
    return -1;
}

bool OvOscParser::parseMessage(const QByteArray &datagram, OscMessage &message)
{
    static const QRegularExpression tagForm(QStringLiteral("^,[ifsb]*$"));
    QString tags;
    if (!textAt(datagram, 0, &message.address))
        return false;
    const int tagStart = OSCVal::paddedTextSize(message.address.size());
    if (!textAt(datagram, tagStart, &tags) || !tagForm.match(tags).hasMatch()) {
        qDebug().noquote() << "invalid osc message: type string error->" + tags;
        return false;
    }
    int offset = tagStart + OSCVal::paddedTextSize(tags.size());
    message.arguments.clear();
    for (int index = 1; index < tags.size(); ++index) {
        const char tag = char(tags.at(index).unicode());
        std::unique_ptr<OSCVal> value = OSCVal::create(tag);
        const int available = qMax(0, datagram.size() - offset);
        const int used = value->parse(datagram.constData() + qMin(offset, datagram.size()), available);
        if (used < 0) {
            qCDebug(lcOrvane) << "OvOscParser::parseMessage -> argument" << index << "runs past the datagram:"
                              << message.address;
            return false;
        }
        offset += used;
        OscArgument argument;
        argument.type = tag;
        value->toVariant(argument.value);
        message.arguments.append(argument);
    }
    return true;
}
