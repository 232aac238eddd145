// Project templates: the folder, the files a save writes, the limit, the
// names, what a restart lists, and a new project started from one.
#include "project/OvProjectManager.h"
#include "project/OvTemplateFile.h"
#include "project/OvTemplateManager.h"

#include "safefile/OvSafeFile.h"

#include "OvProjectTestSupport.h"
#include "shell/OvStartPageSource.h"
#include "support/OvTestPaths.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

OvDataPack layoutMarked(const QString &mark)
{
    OvDataPack layout;
    layout.setName(QStringLiteral("MonitorLayout"));
    OvDataPack monitor;
    monitor.setName(QStringLiteral("Monitor"));
    monitor.setValue(QStringLiteral("mark"), mark);
    layout.appendChild(monitor);
    return layout;
}

QString markOf(const OvTemplateInfo &info)
{
    return info.layout.child(QStringLiteral("Monitor")).valueText(QStringLiteral("mark"));
}

class TemplateManagerTest : public ::testing::Test
{
protected:
    QString folder() const { return root.filePath(QStringLiteral("template")); }
    QTemporaryDir root;
};

} // namespace

TEST_F(TemplateManagerTest, FirstStartMakesTheFolderAndListsOnlyTheBlankTemplate)
{
    OvTemplateManager manager(folder());
    EXPECT_TRUE(QDir(folder()).exists());
    ASSERT_EQ(manager.templates().size(), 1);
    const OvTemplateInfo &blank = manager.templateInfo(QStringLiteral("空白工程"));
    EXPECT_TRUE(blank.builtIn);
    EXPECT_EQ(blank.path, QStringLiteral("null"));
    EXPECT_TRUE(OvTemplateManager::isBuiltInName(QStringLiteral("三分屏")));
    EXPECT_FALSE(manager.contains(QStringLiteral("三分屏")));
    EXPECT_TRUE(manager.templateInfo(QStringLiteral("none")).name.isEmpty());
    EXPECT_FALSE(manager.contains(QStringLiteral("none")));
}

TEST_F(TemplateManagerTest, SaveWritesTheFileAndARestartReadsIt)
{
    QDir().mkpath(folder());
    OvTemplateManager manager(folder());
    QSignalSpy saved(&manager, &OvTemplateManager::newTemplateSignal);
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("  Big   wall "), layoutMarked(QStringLiteral("one"))));
    EXPECT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), QStringLiteral("Big wall"));
    QFile file(folder() + QStringLiteral("/Big wall.temp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml"));
    EXPECT_TRUE(bytes.contains("<Template>\n    <MonitorLayout>"));
    EXPECT_EQ(OvSafeFile::removeStaleTemporaries(folder()), 0);

    ASSERT_TRUE(manager.saveLayout(QStringLiteral("Show.final"), layoutMarked(QStringLiteral("two"))));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("/Show.final.temp")));
    // Replacing keeps one record and takes the new layout.
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("Big wall"), layoutMarked(QStringLiteral("three"))));
    EXPECT_EQ(manager.templates().size(), 3);

    OvTemplateManager restarted(folder());
    EXPECT_EQ(markOf(restarted.templateInfo(QStringLiteral("Big wall"))), QStringLiteral("three"));
    EXPECT_EQ(markOf(restarted.templateInfo(QStringLiteral("Show"))), QStringLiteral("two"));
    EXPECT_FALSE(restarted.contains(QStringLiteral("Show.final")));
}

TEST_F(TemplateManagerTest, RefusedNamesAndFailedSavesKeepTheOldTemplate)
{
    OvTemplateManager manager(folder());
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("keep"), layoutMarked(QStringLiteral("old"))));
    for (const char *name : {"../escape", "a/b", "空白工程", "三分屏", "   ", "tab\tname"})
        EXPECT_FALSE(manager.saveLayout(QString::fromUtf8(name), layoutMarked(QStringLiteral("x")))) << name;
    EXPECT_FALSE(QFile::exists(root.filePath(QStringLiteral("escape.temp"))));
    // The file cannot be replaced (a folder took its name): the save
    // fails, says so, and the old record and nothing else stays.
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("/keep.temp")));
    ASSERT_TRUE(QDir().mkpath(folder() + QStringLiteral("/keep.temp/inside")));
    QSignalSpy saved(&manager, &OvTemplateManager::newTemplateSignal);
    EXPECT_FALSE(manager.saveLayout(QStringLiteral("keep"), layoutMarked(QStringLiteral("new"))));
    EXPECT_EQ(saved.count(), 0);
    EXPECT_EQ(OvSafeFile::removeStaleTemporaries(folder()), 0);
    EXPECT_EQ(markOf(manager.templateInfo(QStringLiteral("keep"))), QStringLiteral("old"));
}

TEST_F(TemplateManagerTest, TheListHoldsTenAndNamesFillTheFirstGap)
{
    OvTemplateManager manager(folder());
    EXPECT_EQ(manager.uniqueTemplateName(), QStringLiteral("模板1"));
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("模板1"), layoutMarked(QStringLiteral("1"))));
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("模板3"), layoutMarked(QStringLiteral("3"))));
    EXPECT_EQ(manager.uniqueTemplateName(), QStringLiteral("模板2"));
    for (int number = 4; number <= 10; ++number)
        ASSERT_TRUE(manager.saveLayout(QStringLiteral("t%1").arg(number), layoutMarked(QString())));
    EXPECT_EQ(manager.templates().size(), 10);
    EXPECT_TRUE(manager.isFull());
    EXPECT_FALSE(manager.saveLayout(QStringLiteral("eleventh"), layoutMarked(QString())));
    EXPECT_TRUE(manager.saveLayout(QStringLiteral("模板3"), layoutMarked(QStringLiteral("again"))));
    EXPECT_EQ(manager.templates().size(), 10);
}

TEST_F(TemplateManagerTest, RemovingAndOutsideChangesReachTheList)
{
    OvTemplateManager manager(folder());
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("a"), layoutMarked(QStringLiteral("1"))));
    ASSERT_TRUE(manager.saveLayout(QStringLiteral("b"), layoutMarked(QStringLiteral("1"))));
    QSignalSpy deleted(&manager, &OvTemplateManager::deleteTemplateSignal);
    manager.removeTemplate(QStringLiteral("a"));
    manager.removeTemplate(QStringLiteral("空白工程"));
    EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("/a.temp")));
    EXPECT_EQ(deleted.count(), 1);
    // Another program deletes "b": its record goes too.
    QFile::remove(folder() + QStringLiteral("/b.temp"));
    EXPECT_TRUE(deleted.wait(5000));
    EXPECT_FALSE(manager.contains(QStringLiteral("b")));
    EXPECT_TRUE(manager.contains(QStringLiteral("空白工程")));
}

TEST(TemplateFile, ReadsOnlySoundDocuments)
{
    OvDataPack layout;
    EXPECT_FALSE(OvTemplateFile::readLayout("<Template><unclosed>", layout));
    ASSERT_TRUE(OvTemplateFile::readLayout("<?xml version=\"1.0\"?><Template/>", layout));
    EXPECT_EQ(layout.name(), QStringLiteral("MonitorLayout"));
    EXPECT_EQ(layout.childCount(), 0);
    ASSERT_TRUE(OvTemplateFile::readLayout(OvTemplateFile::write(layoutMarked(QStringLiteral("m"))), layout));
    EXPECT_EQ(layout.child(QStringLiteral("Monitor")).valueText(QStringLiteral("mark")), QStringLiteral("m"));
}

// A layout saved as a template from an open project, read again as after a
// restart, is offered on the start page and given to a new project made from it.
TEST_F(ProjectTest, ANewProjectStartsWithTheTemplatesOutputLayout)
{
    OvDataPack wall;
    wall.setValue(QStringLiteral("mark"), QStringLiteral("wall"));
    OvDataPack monitor;
    monitor.setName(QStringLiteral("Monitor"));
    wall.appendChild(monitor);
    RecordingPart{QStringLiteral("MonitorLayout"), wall, &loads}.install();

    OvProjectManager manager;
    manager.createProject(path("first.y4"), QString());
    OvTemplateManager *templates = OvTemplateManager::instance();
    ASSERT_TRUE(templates->saveTemplate(QStringLiteral("Wall")));
    manager.closeProject();
    templates->loadTemplates();
    QStringList offered;
    for (const OvTemplateRecord &record : OvStartPageSource::shared()->templates())
        offered << record.name;
    EXPECT_TRUE(offered.contains(QStringLiteral("Wall"))) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(offered.contains(QStringLiteral("空白工程")));
    EXPECT_EQ(offered.count(QStringLiteral("空白工程")), 1);

    EXPECT_EQ(templates->templateInfo(QStringLiteral("Wall")).layout.childCount(), 1);
    EXPECT_EQ(templates->templateInfo(QStringLiteral("Wall")).layout.valueText(QStringLiteral("mark")), QStringLiteral("wall"));
    loads.clear();
    manager.createProject(path("second.y4"), QStringLiteral("Wall"));
    // The outputs start from the template's layout, then the programs open
    // their defaults on the stages.
    EXPECT_EQ(loads.mid(0, 2), (QStringList{QStringLiteral("start MonitorLayout wall"), QStringLiteral("start Programs empty")}))
        << loads.join(QLatin1Char(',')).toStdString();
    manager.closeProject();
    loads.clear();
    // The blank template has no layout: the outputs start from nothing (the
    // output manager makes its default outputs).
    manager.createProject(path("third.y4"), QStringLiteral("空白工程"));
    EXPECT_EQ(loads.mid(0, 2), (QStringList{QStringLiteral("start MonitorLayout empty"), QStringLiteral("start Programs empty")}))
        << loads.join(QLatin1Char(',')).toStdString();
    manager.closeProject();
    templates->removeTemplate(QStringLiteral("Wall"));
    OvProjectParts::shared().install(QStringLiteral("MonitorLayout"), {});
}

// In English the start page offers the blank template once, under its English
// name, and a project made from that tile starts without a template layout.
TEST_F(ProjectTest, InEnglishTheStartPageOffersOneBlankTemplate)
{
    QTranslator english;
    ASSERT_TRUE(english.load(OvTest::buildDir() + QStringLiteral("/bin/Language/en/orvanedll.qm")));
    QCoreApplication::installTranslator(&english);
    OvProjectManager manager;
    OvTemplateManager *templates = OvTemplateManager::instance();
    templates->loadTemplates();
    QStringList offered;
    for (const OvTemplateRecord &record : OvStartPageSource::shared()->templates())
        offered << record.name;
    EXPECT_EQ(offered.count(QStringLiteral("Blank project")), 1) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("空白工程"))) << offered.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(templates->templateInfo(QStringLiteral("Blank project")).builtIn);
    EXPECT_FALSE(templates->saveLayout(QStringLiteral("空白工程"), layoutMarked(QStringLiteral("x"))))
        << "the source name stays reserved in any language";
    loads.clear();
    manager.createProject(path("blank.y4"), QStringLiteral("Blank project"));
    EXPECT_FALSE(loads.join(QLatin1Char(',')).contains(QStringLiteral("load MonitorLayout")));
    manager.closeProject();
    QCoreApplication::removeTranslator(&english);
    templates->loadTemplates();
}
