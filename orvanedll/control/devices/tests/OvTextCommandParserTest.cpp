#include "control/devices/OvTextCommandParser.h"

#include <gtest/gtest.h>

namespace {

using Command = OvTextCommandParser::Command;

TEST(OvTextCommandParserTest, WordsCountWhereTheyBegin)
{
    const Command run{OvTextCommandParser::Run, 0};
    const Command halt{OvTextCommandParser::Halt, 0};
    const struct
    {
        const char *text;
        QVector<Command> commands;
    } cases[] = {
        {"run halt", {run, halt}},
        {"rrun", {run}},
        {"hhalt", {halt}},
        {"r x run", {run}},
        {"gotoControlCue\"7\"", {{OvTextCommandParser::GotoCue, 7}}},
        {"gotoControlCue 7", {}},
        {"gotoControlCue\"x\"run", {run}},
        {"haltrun", {halt, run}},
        {"", {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OvTextCommandParser::parse(QString::fromUtf8(c.text)), c.commands) << c.text;
}

} // namespace
