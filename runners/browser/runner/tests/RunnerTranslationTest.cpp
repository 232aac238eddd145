#include "StubWebViews.h"

#include "support/OvTestPaths.h"

#include <QCoreApplication>
#include <QTranslator>
#include <gtest/gtest.h>

namespace runnertranslationtest {

// The catalogue that "Language" = "en" makes the runner load.
TEST(RunnerTranslation, TheEnglishCatalogueTranslatesTheRunnersTexts)
{
    QTranslator english;
    ASSERT_TRUE(english.load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/ovbrowserrunner.qm")));
    QCoreApplication::installTranslator(&english);
    StubWebViews stubs;
    TabWidget tabs;
    tabs.createTab();
    EXPECT_EQ(QStringLiteral("New tab"), tabs.tabText(0));
    EXPECT_EQ(QStringLiteral("Authentication required"), QCoreApplication::translate("WebPage", "要求身份验证"));
    EXPECT_EQ(QStringLiteral("Edit website"), QCoreApplication::translate("OvBrowserRunnerClass", "网站编辑"));
    QCoreApplication::removeTranslator(&english);
}

} // namespace runnertranslationtest
