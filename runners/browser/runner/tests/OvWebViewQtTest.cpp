#include "runner/OvWebView_Qt.h"

#include <gtest/gtest.h>

namespace webviewqttest {

TEST(OvWebView_Qt, TheRenderProcessQuestionIsTitledByHowTheProcessEnded)
{
    EXPECT_EQ(QStringLiteral("渲染过程正常退出"), OvWebView_Qt::renderProcessTitle(0));
    EXPECT_EQ(QStringLiteral("渲染过程异常退出"), OvWebView_Qt::renderProcessTitle(1));
    EXPECT_EQ(QStringLiteral("渲染过程崩溃了"), OvWebView_Qt::renderProcessTitle(2));
    EXPECT_EQ(QStringLiteral("渲染过程被杀死"), OvWebView_Qt::renderProcessTitle(3));
    EXPECT_EQ(QString(), OvWebView_Qt::renderProcessTitle(4));
    EXPECT_EQ(QString(), OvWebView_Qt::renderProcessTitle(-1));
}

TEST(OvWebView_Qt, AParkedPageComesBackAfterAGrowingPause)
{
    const int expected[] = {1, 2, 4, 8, 16, 32, 60, 60, 60};
    for (int attempt = 0; attempt < int(std::size(expected)); ++attempt)
        EXPECT_EQ(expected[attempt], OvWebView_Qt::reloadDelay(attempt)) << attempt;
    EXPECT_EQ(60, OvWebView_Qt::reloadDelay(1000));
}

} // namespace webviewqttest
