// The work page's pre-plan group panel in the test host on a private Xvfb
// display, driven with the display's pointer and keys: a group added with
// the add button, renamed from its row's menu by typing, a pre-plan tile
// dragged onto another group's row; the group's page in the panel's own
// library follows. The panel's pictures are kept in the build's
// "panel-shots" folder for a person to look at.
#include "HostSceneRun.h"

#include "support/OvTestPaths.h"

#include <QDir>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace HostSceneRun;

namespace {

struct SceneCase
{
    const char *locale;
    int width;
    int height;
    const char *name;
};

class HostPrePlanGroupScene : public ::testing::TestWithParam<SceneCase>
{
};

QString prePlanAnswer(const QString &out, const QString &command, int nth = 0)
{
    return answer(out, QStringLiteral("PREPLAN"), command, nth);
}

TEST_P(HostPrePlanGroupScene, GroupsAreAddedRenamedAndPrePlansDraggedOntoAnotherGroup)
{
    if (!OvXvfbDisplay::isAvailable() || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "no Xvfb or xdotool";
    const SceneCase c = GetParam();
    QTemporaryDir home;
    OvXvfbDisplay display;
    ASSERT_TRUE(display.start(c.width, c.height, 24)) << qPrintable(display.lastError());
    const QString locale = QString::fromLatin1(c.locale);
    const QString shots = OvTest::buildDir() + QStringLiteral("/panel-shots");
    QDir().mkpath(shots);
    const QString before = shots + QStringLiteral("/host-preplan-groups-%1.png").arg(QLatin1String(c.name));
    const QString after = shots + QStringLiteral("/host-preplan-groups-dropped-%1.png").arg(QLatin1String(c.name));
    // The group list shows once the setting is on.
    QString why;
    ASSERT_TRUE(storeHostSettings(home, QStringLiteral("PrePlanScene"), {QStringLiteral("PreplanGroupShow=true")}, &why))
        << qPrintable(why);
    const QString out = runHost(
        display, home,
        {"--product", "PrePlanScene", "--project", "create=" + home.filePath(QStringLiteral("project/Scene")),
         "--preplan", "add", "--preplan", "choose=1", "--preplan", "preplan=Opening", "--preplan", "preplan=Finale",
         "--preplan", "shot=" + before, "--preplan", "rename=2|Encore", "--preplan", "choose=1", "--preplan",
         "drag=Opening|2", "--preplan", "state", "--preplan", "choose=2", "--preplan", "shot=" + after, "--preplan", "quit", "--quit-after",
         "200000"},
        locale);
    // A new project has the main KV group and one pre-plan group; the
    // button adds the next numbered one and makes it current.
    const QString added = prePlanAnswer(out, QStringLiteral("add"));
    const QStringList rows = added.section(QStringLiteral(" current="), 0, 0).mid(5).split(QLatin1Char(','));
    ASSERT_EQ(rows.size(), 3) << qPrintable(out);
    EXPECT_TRUE(rows.at(2).endsWith(QLatin1Char('2'))) << qPrintable(added);
    EXPECT_TRUE(added.endsWith(QStringLiteral(" current=2 shown="))) << qPrintable(added);
    const QString kept = rows.at(0) + QLatin1Char(',') + rows.at(1);
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("preplan"), 1),
              QStringLiteral("rows=%1,%2 current=1 shown=Opening,Finale").arg(kept, rows.at(2)));
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("rename")), QStringLiteral("rows=%1,Encore current=2 shown=").arg(kept))
        << "typed into the row's editor, stored by command";
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("drag")), QStringLiteral("in Encore"));
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("state")), QStringLiteral("rows=%1,Encore current=1 shown=Finale").arg(kept));
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("choose"), 2), QStringLiteral("rows=%1,Encore current=2 shown=Opening").arg(kept))
        << "the dropped pre-plan shows on its new group's page";
    EXPECT_EQ(prePlanAnswer(out, QStringLiteral("shot"), 1), QStringLiteral("saved"));
}

INSTANTIATE_TEST_SUITE_P(Languages, HostPrePlanGroupScene,
                         ::testing::Values(SceneCase{"zh_CN.UTF-8", 1920, 1080, "zh-1920"},
                                           SceneCase{"en_US.UTF-8", 1024, 768, "en-1024"}));

} // namespace
