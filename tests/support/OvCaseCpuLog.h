#pragma once
// Where a test program's CPU goes, case by case: with OV_TEST_CASE_CPU_LOG
// naming a file, every finished case appends "<seconds> <suite>.<case>" (its
// own CPU and that of the children it waited for) to it, so that the cases
// worth making cheaper can be ranked (sort -rn). Off unless asked for.
#include "support/OvCpuLog.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace OvTest {

class OvCaseCpuLog : public ::testing::EmptyTestEventListener
{
public:
    // Installs the listener where the variable names a file.
    static void installFromEnvironment()
    {
        const char *file = std::getenv("OV_TEST_CASE_CPU_LOG");
        if (file && *file)
            ::testing::UnitTest::GetInstance()->listeners().Append(new OvCaseCpuLog(file));
    }

    void OnTestStart(const ::testing::TestInfo &) override { m_start = now(); }

    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (std::FILE *file = std::fopen(m_file.c_str(), "a")) {
            std::fprintf(file, "%.3f %s.%s\n", now() - m_start, info.test_suite_name(), info.name());
            std::fclose(file);
        }
    }

private:
    explicit OvCaseCpuLog(std::string file) : m_file(std::move(file)) {}

    static double now() { return OvCpuLog::cpuSeconds(RUSAGE_SELF) + OvCpuLog::cpuSeconds(RUSAGE_CHILDREN); }

    std::string m_file;
    double m_start = 0;
};

} // namespace OvTest
