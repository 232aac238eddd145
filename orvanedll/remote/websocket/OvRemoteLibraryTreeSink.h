#pragma once
// What the walk of the media-library tree hands its entries to, in the
// order the client reads them: libraries, groups (opened and closed around
// their content) and items. One sink builds the JSON array, another writes
// the reply's text directly.
#include <QString>

class OvRemoteLibraryTreeSink
{
public:
    // An item entry's "isInsert": left out, false or true.
    enum Insert { NoInsert, NotInsert, IsInsert };

    virtual ~OvRemoteLibraryTreeSink() = default;
    virtual void beginLibrary(const QString &name, int reportedType) = 0;
    virtual void endLibrary() = 0;
    virtual void beginGroup(const QString &name) = 0;
    virtual void endGroup() = 0;
    virtual void item(const QString &id, const QString &name, int type, Insert insert) = 0;
};
