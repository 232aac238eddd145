// The library suites run on the main thread, but some of their items hand
// work to pool threads that reach the process-wide invoker. The invoker
// belongs to the thread that makes it, so it is made on the main thread
// before any case runs, as the library's loader does in the program.
// The data folder (the fingerprint cache and its optimised copies) is a
// temporary one.
#include "invoker/InvokerHelper.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MainThreadInvoker : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (dataFolder.isValid())
            qputenv("XDG_DATA_HOME", dataFolder.path().toLocal8Bit());
        InvokerHelper::initOnLoad();
    }

private:
    QTemporaryDir dataFolder;
};

const auto *const mainThreadInvoker = ::testing::AddGlobalTestEnvironment(new MainThreadInvoker);

} // namespace
