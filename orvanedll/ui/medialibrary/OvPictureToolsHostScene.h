#pragma once
// The scenes of the cabinet pattern page, the screen pipette and the screen
// capture settings for the test host (they register with the library's host
// commands when the library loads): "cabinetapply" changes a cabinet item's
// rows on its page and applies while the page stays open, "pipette" picks
// the colour of a solid window with the capture pipette, and "capturearea"
// adds a screen capture of a region dragged with xdotool over a test
// pattern window, and "optimiseall" optimises two large pictures from the
// panel's button through the progress dialog. Each checks what the real
// player core or the items show.
#include <QString>

class OvMediaLibWidget;

namespace OvPictureToolsHostScene {

QString run(OvMediaLibWidget *panel, const QString &command, const QString &argument, bool *known);

} // namespace OvPictureToolsHostScene
