#pragma once
// The pictures of the menus, the widget kit, the small dialogs and the preview
// player (drawn into resources/kit) are compiled into this static library. A
// static library's resources register only when asked, so every widget that
// reads them calls ensureLoaded() first.

namespace OvWidgetArt {

// Registers the pictures once per process; safe to call from any thread.
void ensureLoaded();

}
