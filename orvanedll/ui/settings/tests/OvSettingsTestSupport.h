#pragma once
// Shared by the settings tests: a named control of a page, reported when
// missing.
#include <QWidget>

#include <gtest/gtest.h>

namespace SettingsTest {

template <typename T>
T *child(QWidget *page, const char *name)
{
    T *found = page->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace SettingsTest
