#pragma once
// Where the click-to-play settings live: the scalar values as keys of the
// settings library, the cells in the per-user native settings of the
// product ("AioDemand", below a "Display" sub-folder on the display
// station), one group per cell holding a settings array of its files.
// Main thread only.
#include "features/clickplay/OvDemandData.h"

#include <memory>

class QSettings;

namespace OvDemandStore {

// The stored record. Never fails: a missing or malformed value falls back
// (margins 10 each, grid 2 by 3, stay time 0); the grid is brought into
// 1..9 and a cell to at most 9 files.
OvDemandData load();
// Replaces the whole store with the record: every cell group is removed
// first, so a cell gone from the record is gone from the store. A password
// still in clear text is hashed before it is written.
void save(const OvDemandData &data);
// The per-user settings that hold the cells.
std::unique_ptr<QSettings> openCells();

}
