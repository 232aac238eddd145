#pragma once
// Programs open on the stage area's stages and canvases; this header names
// both for the programs' sources.
#include "stage/OvCanvasItem.h"
#include "stage/OvStageItem.h"
