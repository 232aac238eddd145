#pragma once
// Names of the packs of the program pack tree.
#include <QString>

namespace OvProgramPackNames {

inline const QString program = QStringLiteral("Program");
inline const QString layerList = QStringLiteral("LayerList");
inline const QString layer = QStringLiteral("layer");
inline const QString file = QStringLiteral("file");
inline const QString label = QStringLiteral("ctrl");

} // namespace OvProgramPackNames
