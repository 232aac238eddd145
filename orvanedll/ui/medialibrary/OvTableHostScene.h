#pragma once
// The table item's scene for the test host: a table item in the library,
// its "表格" dialog opened from the item's display widget and driven by
// xdotool as a person would (typing, the context menu, a column border
// dragged with Alt, Ctrl+C read back with xclip), then Ok or Cancel; the
// answer says what the item stores and shows.
#include <QString>

class OvMediaLibWidget;

namespace OvTableHostScene {

// Known commands start with "table"; *known says whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvTableHostScene
