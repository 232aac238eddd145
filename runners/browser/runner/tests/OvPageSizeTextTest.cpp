#include "runner/OvPageSizeText.h"

#include <gtest/gtest.h>

namespace pagesizetexttest {

TEST(OvPageSizeText, TextsOfTheSizeBox)
{
    const struct
    {
        const char *text;
        OvPageSizeText::Result result;
        QSize size;
    } cases[] = {
        {"7680*4320", OvPageSizeText::Accepted, QSize(7680, 4320)},
        {"1920*1080", OvPageSizeText::Accepted, QSize(1920, 1080)},
        {"1*1", OvPageSizeText::Accepted, QSize(1, 1)},
        {"7681*4320", OvPageSizeText::TooLarge, QSize()},
        {"7680*4321", OvPageSizeText::TooLarge, QSize()},
        {"99999999999*2", OvPageSizeText::TooLarge, QSize()},
        {"0*100", OvPageSizeText::Ignored, QSize()},
        {"100", OvPageSizeText::Ignored, QSize()},
        {"*", OvPageSizeText::Ignored, QSize()},
        {"100*", OvPageSizeText::Ignored, QSize()},
        {"1*2*3", OvPageSizeText::Ignored, QSize()},
        {"", OvPageSizeText::Ignored, QSize()},
    };
    for (const auto &c : cases) {
        QSize size;
        EXPECT_EQ(c.result, OvPageSizeText::parse(QString::fromLatin1(c.text), &size)) << c.text;
        EXPECT_EQ(c.size, size) << c.text;
    }
}

TEST(OvPageSizeText, EveryChoiceOfTheListIsAccepted)
{
    ASSERT_EQ(25, OvPageSizeText::choices().size());
    EXPECT_EQ(QStringLiteral("3840*2160"), OvPageSizeText::choices().first());
    EXPECT_EQ(QStringLiteral("800*600"), OvPageSizeText::choices().last());
    for (const QString &choice : OvPageSizeText::choices()) {
        QSize size;
        EXPECT_EQ(OvPageSizeText::Accepted, OvPageSizeText::parse(choice, &size)) << choice.toStdString();
        EXPECT_EQ(choice, OvPageSizeText::format(size));
    }
}

} // namespace pagesizetexttest
