#pragma once
// The toolkit's pictures and style sheets are compiled into this static
// library; a static library's resources register only when asked, so every
// entry point that reads them calls ensureLoaded() first.

namespace OvUikitResources {

// Registers the resources and the font substitution of the dialog font
// family once per process. Main thread.
void ensureLoaded();

}
