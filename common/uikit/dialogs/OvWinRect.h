#pragma once
// The four-margin record that the framed dialog's widget constructor takes
// (left, top, right, bottom), laid out as the Windows rectangle record.
#include "comlite/OvWinRect.h"
