#pragma once
// A GUID map as the value stations agree on at a lock-step point: the Qt
// data-stream form of a string-to-string map. What comes back from the
// peers is read with bounds: a count past the limit, a short or malformed
// stream reads as nothing.
#include <QByteArray>
#include <QMap>
#include <QString>

class OvNetPointer;

namespace OvGuidMapBytes {

constexpr int mostEntries = 100000;

QByteArray write(const QMap<QString, QString> &map);
// False (and the map left empty) when the bytes do not read whole.
bool read(const QByteArray &bytes, QMap<QString, QString> &map);
// Passes the lock-step point with this station's map and answers the map
// the stations agreed on; this station's own when the point is inactive,
// timed out or the agreed bytes do not read.
QMap<QString, QString> agree(OvNetPointer &pointer, int point, int timeoutMs, const QMap<QString, QString> &own);

} // namespace OvGuidMapBytes
