#pragma once
// Reads the values of stored central-control JSON, which may come from an
// old program, a hand-edited export or a client: a value of the wrong type
// (or a number that is no int) reads as the given default, and texts are
// cut to maxTextLength. The limits bound what one module list can make.
#include <QJsonObject>
#include <QString>

namespace CentralControl {

class OvCCtrlJsonReader
{
public:
    static constexpr int maxModules = 256;
    static constexpr int maxNodesPerModule = 20000;
    static constexpr int maxTextLength = 8192;
    // Root, group, button, command: nothing below a command level is read.
    static constexpr int maxDepth = 3;

    static int intOf(const QJsonObject &object, const QString &key, int fallback = 0);
    static QString stringOf(const QJsonObject &object, const QString &key);
    static bool boolOf(const QJsonObject &object, const QString &key, bool fallback = false);
};

} // namespace CentralControl
