#include "remote/daemonlink/OvReachability.h"

#include <gtest/gtest.h>

namespace OvReachabilityTests {

TEST(OvReachability, OnlyAnAddressBecomesAPingArgument)
{
    struct Case
    {
        const char *text;
        const char *argument;   // null: refused
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"::1", "::1"},
        {"", nullptr},
        {"localhost", nullptr},
        {"-f", nullptr},
        {"127.0.0.1 -f", nullptr},
        {"127.0.0.1;reboot", nullptr},
        {" 127.0.0.1", nullptr},
        {"$(id)", nullptr},
    };
    for (const Case &c : cases) {
        const QStringList arguments = OvReachability::pingArguments(QString::fromLatin1(c.text));
        if (!c.argument) {
            EXPECT_TRUE(arguments.isEmpty()) << c.text;
            EXPECT_FALSE(OvReachability::ping(QString::fromLatin1(c.text))) << c.text;
            continue;
        }
        ASSERT_FALSE(arguments.isEmpty()) << c.text;
        EXPECT_EQ(arguments.last(), QString::fromLatin1(c.argument));
        EXPECT_EQ(arguments.mid(0, 5), QStringList({"-n", "-c", "1", "-W", "1"}));
    }
}

TEST(OvReachability, TheLoopbackAnswers)
{
    EXPECT_TRUE(OvReachability::ping(QStringLiteral("127.0.0.1")));
}

} // namespace OvReachabilityTests
