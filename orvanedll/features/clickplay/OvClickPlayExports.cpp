// The display host's entries to the click-to-play kiosk: it creates the page
// (and embeds it over its output area) and the settings dialog by name.
#include "features/clickplay/OvMediaClickPlayPage.h"

extern "C" Q_DECL_EXPORT QWidget *OvCreateMediaClickPlayPage(QWidget *parent)
{
    return new OvMediaClickPlayPage(parent);
}
