#pragma once
// The settings keys of the click-to-play page of the display station: the
// manager password (a salted hash), the background picture, the margins
// ("top|bottom|left|right"), the cover stay time in seconds and the grid
// ("rows|columns"). The cells themselves live in the per-user settings
// group "AioDemand".
#include <QString>

namespace OvDemandKeys {

inline QString managerPassword() { return QStringLiteral("AioDemandMgrPwd"); }
inline QString background() { return QStringLiteral("AioDemandBgImg"); }
inline QString margins() { return QStringLiteral("AioDemandMargin"); }
inline QString stayTime() { return QStringLiteral("AioDemandStayTime"); }
inline QString layout() { return QStringLiteral("AioDemandLayout"); }
// The run-time key the page sets while it is shown; the sound-card mixer
// keeps the outputs muted then.
inline QString pageVisible() { return QStringLiteral("RT_VisibleClickPlayPage"); }
// The separator of the joined margin and grid values.
inline QString separator() { return QStringLiteral("|"); }

}
