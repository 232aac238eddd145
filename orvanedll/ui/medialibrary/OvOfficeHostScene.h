#pragma once
// The office items' scene for the test host: a document added through the
// library's own chooser ("addbykeys") is converted by the real office
// runner; these commands report what its item holds, place it on the work
// page's stage and read back the frame its player core draws.
#include <QString>

class OvMediaLibWidget;

namespace OvOfficeHostScene {

// Known commands start with "office"; *known says whether it was one.
QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvOfficeHostScene
