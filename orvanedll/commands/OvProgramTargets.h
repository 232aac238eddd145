#pragma once
// How the whole-program commands find their programs and agree their
// moments: a program named by its GUID, and the program of the current
// canvas only for an explicit "current" (an empty or "{nullptr_guid}" GUID;
// a GUID this station does not know names nothing here, so a peer that lacks
// a program never plays, pauses or stops another one); GUID lists in every
// form a sender writes them; and the lock-step condition and moment of the
// group and pre-plan seeks.
#include <QList>
#include <QStringList>
#include <QVariant>

class OvDataPack;
class OvNetPointer;
class OvContentArgReader;
class OvProgramItem;

namespace OvProgramTargets {

OvProgramItem *program(const QString &guid);
// Each program once, in list order.
QList<OvProgramItem *> programs(const QStringList &guids);
// A GUID list argument: a string list, one text, or the list form.
QStringList guidList(OvContentArgReader &reader, int most);
// Stations wait at a lock-step point when the station network has its core
// and this station is not only a control end.
bool waitsAtPoints();
// The player clock two frames ahead (0: at once).
QVariant nextFrameMoment();
// The moment agreed at the point (2000 ms at most), or this station's own.
qint64 agreedMoment(OvNetPointer &point, int progress);
// Progress goes to the peers only where this station waits at the points.
void reportProgress(OvNetPointer &point, int progress);
// Bus message 1018 (the program on output changed) with the program, posted:
// it is delivered on a later turn of the event loop, with the program found
// again by its GUID then (null when it has gone).
void postOutputProgram(OvProgramItem *program);

} // namespace OvProgramTargets
