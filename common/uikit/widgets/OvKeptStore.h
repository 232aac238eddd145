#pragma once
// Looks kept per key for the life of the application, for the widgets that
// paint from kept pictures: emptied when the application goes, while their
// pictures can still be freed, and all at once when it holds `Max` looks.
// Main thread only, as painting is.
#include <QByteArray>
#include <QCoreApplication>
#include <QHash>

#include <functional>

namespace OvUILIB {

template <typename Look, int Max>
class OvKeptStore
{
public:
    // The look kept for `key`, made by `make` when there is none.
    static const Look &find(const QByteArray &key, const std::function<Look()> &make)
    {
        QHash<QByteArray, Look> &kept = looks();
        auto found = kept.constFind(key);
        if (found == kept.constEnd()) {
            if (kept.size() >= Max)
                kept.clear();
            found = kept.insert(key, make());
        }
        return *found;
    }

    static QHash<QByteArray, Look> &looks()
    {
        Store &kept = store();
        if (!kept.dropScheduled) {
            qAddPostRoutine(drop);
            kept.dropScheduled = true;
        }
        return kept.looks;
    }

private:
    struct Store
    {
        QHash<QByteArray, Look> looks;
        bool dropScheduled = false;
    };

    static Store &store()
    {
        static Store kept;
        return kept;
    }

    static void drop()
    {
        store().looks.clear();
        store().dropScheduled = false;
    }
};

} // namespace OvUILIB
