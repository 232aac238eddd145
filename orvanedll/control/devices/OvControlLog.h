#pragma once
// The control devices' lines in the program's log (the log panel and file),
// under the network control source.
#include <QString>

class OvControlLog
{
public:
    static constexpr int source = 3;
    static void line(const QString &text);
};
