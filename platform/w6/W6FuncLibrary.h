#pragma once
// The W6 function library: the maker's shared library with its one factory,
// CreateW6Func. It is looked for as libW6FuncDll.so beside the program, or
// at the path OV_W6_LIBRARY names (the simulated library of the scenes).
// None ships on this platform.
#include "w6/IW6Func.h"

#include <QString>

class W6FuncLibrary
{
public:
    // The device the library makes, owned by the caller; null with why when
    // the library cannot be loaded, lacks the factory or makes no object.
    static IW6Func *createDevice(QString *why);
    static QString libraryPath();
};
