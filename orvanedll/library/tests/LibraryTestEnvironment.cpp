// The library suites run on the main thread, but some of their items hand
// work to pool threads that reach the process-wide invoker. The invoker
// belongs to the thread that makes it, so it is made on the main thread
// before any case runs, as the library's loader does in the program.
#include "invoker/InvokerHelper.h"

#include <gtest/gtest.h>

namespace {

class MainThreadInvoker : public ::testing::Environment
{
public:
    void SetUp() override { InvokerHelper::initOnLoad(); }
};

const auto *const mainThreadInvoker = ::testing::AddGlobalTestEnvironment(new MainThreadInvoker);

} // namespace
