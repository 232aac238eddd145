#pragma once
// The file item a selection message (1004) names: the program editor sends
// it as a typed value, older senders as a bare pointer. Null for a cleared
// selection or an item that is no longer alive.
class OvProgramFileItem;
class QEvent;

namespace OvSelectedProgramFile {
OvProgramFileItem *of(const QEvent *event);
}
