#pragma once
// Length-prefixed wide strings handed across the library boundary; whoever
// receives one frees it with SysFreeString.
#include "comlite/OvComTypes.h"

BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
