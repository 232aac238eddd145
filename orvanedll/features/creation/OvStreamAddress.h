#pragma once
// The check a network stream's address passes before a stream item is made
// of it and before its item opens it: a whole URL with the scheme http,
// https, rtsp or rtmp (in any case) and a host. A scheme found only
// somewhere inside the text ("xrtmp://") does not pass.
#include <QString>
#include <QStringList>

namespace OvStreamAddress {

constexpr int maxLength = 4096;

bool isAccepted(const QString &address);
// The schemes, in lower case.
const QStringList &schemes();

} // namespace OvStreamAddress
