#pragma once
// Network addresses may carry a user and a password ("rtsp://user:pw@host/").
// What the operator sees and what goes into the log shows the password as
// "***"; only the stored item keeps the address as given, because the player
// needs it to log in.
#include <QString>

namespace OvMaskedAddress {

// The address with the password of its user part replaced by "***"; an
// address without one comes back unchanged.
QString masked(const QString &address);

// A stream address for the log: besides the password, everything after the
// first path part (the application name) is "***", since push servers take
// the stream key there ("rtmp://host/live/***"). An address with nothing
// after the application name comes back as masked() gives it.
QString maskedStreamKey(const QString &address);

} // namespace OvMaskedAddress
