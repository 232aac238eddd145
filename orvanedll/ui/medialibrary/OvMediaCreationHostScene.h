#pragma once
// The scenes of the media creation pages for the test host: the library's
// add entries for a network stream, a Spout sender and a capture device run
// as the operator runs them (the page opened from its entry, filled in and
// confirmed with xdotool), each page's shot kept, and the item they add
// placed on the work page's stage and played by the real player core.
#include <QString>

class OvMediaLibWidget;

namespace OvMediaCreationHostScene {

// Known commands: "creationtab", "streamadd", "spoutadd", "captureadd" and
// "creationshot"; *known says whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvMediaCreationHostScene
