#pragma once
// The host's effect type table and time-line map filled into the library's
// tables for as long as it lives, as the host fills them at start-up; the
// tables are empty again afterwards. Link host_effect_table.
#include "OvHostEffectTable.h"

#include "media/OvEffectTypes.h"
#include "stage/OvRenderEffects.h"

namespace OvTest {

class EffectTables
{
public:
    EffectTables() { OvHostEffectTable::fill(g_EffectStringList(), g_EffectTimeLineMap()); }
    ~EffectTables()
    {
        g_EffectStringList().clear();
        g_EffectTimeLineMap().clear();
    }
    EffectTables(const EffectTables &) = delete;
    EffectTables &operator=(const EffectTables &) = delete;
};

} // namespace OvTest
