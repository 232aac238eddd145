#include "logging/OvLogging.h"

#include <gtest/gtest.h>

TEST(OvLogging, GeneralCategoryIsNamedOrvane)
{
    EXPECT_STREQ(lcOrvane().categoryName(), "Orvane");
}
