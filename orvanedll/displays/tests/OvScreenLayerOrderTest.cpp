// The stacking order Apply hands on: replacing a temporary GUID by the
// created screen's and taking removed screens out act on the first
// occurrence only, and a GUID not in the list changes nothing.
#include "displays/OvScreenLayerOrder.h"

#include <gtest/gtest.h>

#include <functional>

TEST(ScreenLayerOrder, ReplacesAndRemovesTheFirstOccurrenceOnly)
{
    struct Case
    {
        const char *what;
        QStringList start;
        std::function<void(OvScreenLayerOrder &)> change;
        QStringList expected;
    };
    const QString a = QStringLiteral("{a}"), b = QStringLiteral("{b}"), c = QStringLiteral("{c}"),
                  n = QStringLiteral("{new}");
    const Case cases[] = {
        {"nothing changed", {c, b, a}, [](OvScreenLayerOrder &) {}, {c, b, a}},
        {"a temporary GUID replaced", {c, b, a}, [&](OvScreenLayerOrder &o) { o.replace(b, n); }, {c, n, a}},
        {"a removed screen", {c, b, a}, [&](OvScreenLayerOrder &o) { o.remove(a); }, {c, b}},
        {"unknown GUIDs", {c, b, a}, [&](OvScreenLayerOrder &o) { o.replace(n, a); o.remove(n); }, {c, b, a}},
        {"the first of two", {a, b, a}, [&](OvScreenLayerOrder &o) { o.replace(a, n); }, {n, b, a}},
        {"then the second", {a, b, a}, [&](OvScreenLayerOrder &o) { o.replace(a, n); o.replace(a, c); }, {n, b, c}},
        {"removed first of two", {a, b, a}, [&](OvScreenLayerOrder &o) { o.remove(a); }, {b, a}},
        {"a replaced one removed", {c, b}, [&](OvScreenLayerOrder &o) { o.replace(b, n); o.remove(n); }, {c}},
        {"removed twice", {a}, [&](OvScreenLayerOrder &o) { o.remove(a); o.remove(a); }, {}},
        {"replaced by a GUID held later", {a, b}, [&](OvScreenLayerOrder &o) { o.replace(a, b); o.remove(b); }, {b}},
        {"replaced by a GUID held earlier", {a, b}, [&](OvScreenLayerOrder &o) { o.replace(b, a); o.remove(a); },
         {a}},
        {"three of one, the middle first", {a, a, a}, [&](OvScreenLayerOrder &o) {
             o.replace(a, n);
             o.replace(a, c);
             o.remove(a);
         }, {n, c}},
        {"a kept one and a replaced one", {b, a, c}, [&](OvScreenLayerOrder &o) {
             o.replace(c, a);
             o.replace(a, n);
             o.replace(a, c);
         }, {b, n, c}},
    };
    for (const Case &test : cases) {
        OvScreenLayerOrder order(test.start);
        test.change(order);
        EXPECT_EQ(order.guids(), test.expected) << test.what;
    }
}
