#pragma once
// The scenes of the subtitle and weather pages for the test host: the
// subtitle entry run as the operator runs it (the text typed, the scroll
// mode and speed chosen, confirmed with xdotool) and the item it adds
// scrolling on the work page's stage in the real player core; Apply on the
// placed subtitle changing the core's picture at once; and a weather item's
// Apply against a weather service, with the window's longest stall measured
// while the answer is awaited; and the weather, timer and clock pages opened
// from new items' tiles, shot and walked with Tab.
#include <QString>

class OvMediaLibWidget;

namespace OvTextMediaHostScene {

// Known commands: "texttab", "subtitleadd", "subtitleapply", "weatheradd",
// "weatherapply", "pageshot"; *known says whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvTextMediaHostScene
