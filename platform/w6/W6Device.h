#pragma once
// The W6 device object under the name the programs have used for it.
#include "w6/IW6Func.h"

using W6Device = IW6Func;
