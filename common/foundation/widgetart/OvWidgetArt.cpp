#include "widgetart/OvWidgetArt.h"

#include <QtGlobal>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerWidgetArt()
{
    Q_INIT_RESOURCE(widget_art);
}

namespace OvWidgetArt {

void ensureLoaded()
{
    static std::once_flag once;
    std::call_once(once, registerWidgetArt);
}

}
