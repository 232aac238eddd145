#pragma once
// The pictures of the output and screen editor and its dialogs are compiled
// into this static library; they register when first asked for.
namespace OvMonitorEditPictures {
// Registers them (and the toolkit's) once per process. Main thread.
void load();
}
