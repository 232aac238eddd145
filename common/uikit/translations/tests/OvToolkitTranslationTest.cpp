// The English catalogue of the toolkit: the built ovuilib.qm turns the real
// widgets and menus English. And the program's catalogues (toolkit, library
// shell, host) hold an English text for every text their sources offer for
// translation, so a new text without its English fails here.
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuManager.h"
#include "menus/OvMenuServices.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvSubColorDialog.h"

#include "support/OvTestPaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

QString qmPath()
{
    return OvTest::buildDir() + QStringLiteral("/bin/Language/en/ovuilib.qm");
}

struct TsEntry
{
    QString context;
    QString source;
    QString translation;
    bool finished = false;
};

// Every message of a Linguist file, with whether it counts as translated.
QList<TsEntry> readTs(const QString &path)
{
    QList<TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            entry = TsEntry{context, QString(), QString(), false};
        } else if (xml.name() == QLatin1String("source")) {
            entry.source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            entry.translation = xml.readElementText();
            entry.finished = type.isEmpty() && !entry.translation.isEmpty();
            entries << entry;
        }
    }
    EXPECT_FALSE(xml.hasError()) << qPrintable(path) << ": " << qPrintable(xml.errorString());
    return entries;
}

bool hasChinese(const QString &text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

// Installs the built English catalogue for one test.
class EnglishToolkit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(translator.load(qmPath())) << qPrintable(qmPath());
        QCoreApplication::installTranslator(&translator);
    }
    void TearDown() override { QCoreApplication::removeTranslator(&translator); }

    QTranslator translator;
};

class AllRowsServices : public OvMenuServices
{
public:
    explicit AllRowsServices(bool mainKv) : mainKv(mainKv) {}
    bool activeGroupIsReservedMainKv() const override { return mainKv; }
    bool hasReservedMainKvGroup() const override { return true; }
    QStringList mainKvPrePlanNames() const override { return {QStringLiteral("KV")}; }

private:
    bool mainKv;
};

// The texts of a menu and of its sub-menus.
void collectTexts(const QMenu *menu, QStringList &texts)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        texts << action->text();
        if (action->menu())
            collectTexts(action->menu(), texts);
    }
}

// Every title-bar and context menu the manager builds, both with and
// without the reserved main-KV group active (they differ in rows).
QStringList everyMenuText(bool mainKv)
{
    QTemporaryDir dir;
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    OvMenuManager manager;
    manager.setConfiger(&config);
    manager.setServices(std::make_shared<AllRowsServices>(mainKv));

    QList<std::function<OvDynamicMenu *()>> builders;
    for (int kind = OvMenuManager::ProjectMenu; kind <= OvMenuManager::DebugMenu; ++kind)
        builders << [&manager, kind] { return manager.buildCaptionMenu(kind, OvMenuEntryFunctions{}); };
    builders << [&] { return manager.createStageEditMenu({}, {}, {}, {}); }
             << [&] { return manager.createStageItemMenu({}, {}, {}, {}); }
             << [&] { return manager.createPrePlanShortcutMenu({}, {}, {}, {}); }
             << [&] { return manager.createMediaSourceLibMenu({}, {}, {}, {}); }
             << [&] { return manager.createMediaGroupMenu({}, {}, {}); }
             << [&] { return manager.createMediaItemMenu({}, {}, {}, {}); }
             << [&] { return manager.createPrePlanSetMenu({}, {}, {}, {}); }
             << [&] { return manager.createPrePlanEndMenu({}, {}, {}, {}); }
             << [&] { return manager.createMonitorEditMenu({}, {}, {}, {}); };
    QStringList texts;
    for (const auto &build : builders) {
        std::unique_ptr<OvDynamicMenu> menu(build());
        if (menu)
            collectTexts(menu.get(), texts);
    }
    return texts;
}

} // namespace

struct ShownText
{
    const char *what;
    std::function<QString()> text;
    const char *english;
};

void PrintTo(const ShownText &c, std::ostream *os)
{
    *os << c.what;
}

class EnglishWidgetText : public EnglishToolkit, public ::testing::WithParamInterface<ShownText>
{};

TEST_P(EnglishWidgetText, IsShownInEnglish)
{
    EXPECT_EQ(GetParam().text(), QString::fromUtf8(GetParam().english));
}

INSTANTIATE_TEST_SUITE_P(
    Toolkit, EnglishWidgetText,
    ::testing::Values(
        ShownText{"project menu entry",
                  [] {
                      OvMenuManager manager;
                      std::unique_ptr<OvDynamicMenu> menu(
                          manager.buildCaptionMenu(OvMenuManager::ProjectMenu, OvMenuEntryFunctions{}));
                      return menu->actionOf(257)->text();
                  },
                  "Open Project"},
        ShownText{"framed dialog button",
                  [] {
                      OvFrameDialog frame;
                      return frame.button(OvFrameDialog::Cancel)->text();
                  },
                  "Cancel"},
        ShownText{"framed dialog yes-to-all button",
                  [] {
                      OvFrameDialog frame;
                      return frame.button(OvFrameDialog::YesToAll)->text();
                  },
                  "Yes to All"},
        ShownText{"colour dialog title",
                  [] {
                      OvUILIB::OvSubColorDialog dialog;
                      return dialog.windowTitle();
                  },
                  "Select Color"},
        ShownText{"colour dialog alpha label",
                  [] {
                      OvUILIB::OvSubColorDialog dialog;
                      for (QLabel *label : dialog.findChildren<QLabel *>())
                          if (label->text().startsWith(QLatin1String("&Alpha")))
                              return label->text();
                      return QString();
                  },
                  "&Alpha:"}));

TEST_F(EnglishToolkit, NoMenuEntryStaysChinese)
{
    for (bool mainKv : {false, true}) {
        const QStringList texts = everyMenuText(mainKv);
        EXPECT_GT(texts.size(), 150);
        for (const QString &text : texts)
            EXPECT_FALSE(hasChinese(text)) << qPrintable(text) << (mainKv ? " (main KV active)" : "");
    }
}

// The button texts are kept in the source language and translated when a
// button is made, so a dialog made before the translator does not pin them.
TEST(ToolkitCatalogue, FramedDialogButtonsFollowATranslatorInstalledLater)
{
    {
        OvFrameDialog early;
        EXPECT_EQ(early.button(OvFrameDialog::Cancel)->text(), QStringLiteral("取消"));
    }
    QTranslator translator;
    ASSERT_TRUE(translator.load(qmPath()));
    QCoreApplication::installTranslator(&translator);
    OvFrameDialog late;
    EXPECT_EQ(late.button(OvFrameDialog::Cancel)->text(), QStringLiteral("Cancel"));
    QCoreApplication::removeTranslator(&translator);
}

// The program's three catalogues and the folders whose texts they hold, as
// scripts/update_translations.sh refreshes them.
struct Catalogue
{
    const char *ts;
    std::vector<const char *> folders;
};

void PrintTo(const Catalogue &c, std::ostream *os)
{
    *os << c.ts;
}

class ProgramCatalogue : public ::testing::TestWithParam<Catalogue>
{};

TEST_P(ProgramCatalogue, EveryEntryHasItsEnglishText)
{
    const QList<TsEntry> entries = readTs(OvTest::sourceDir() + QLatin1Char('/') + QLatin1String(GetParam().ts));
    ASSERT_FALSE(entries.isEmpty());
    for (const TsEntry &e : entries) {
        EXPECT_TRUE(e.finished) << "no English for " << qPrintable(e.context) << " / " << qPrintable(e.source);
        // Only texts kept on purpose (a font family, a file name) stay Chinese.
        if (e.translation != e.source) {
            EXPECT_FALSE(hasChinese(e.translation)) << qPrintable(e.context) << " / " << qPrintable(e.source);
        }
    }
}

#ifdef OV_LUPDATE
// A text added to the sources without running the update script is missing
// from the .ts: extract afresh and compare.
TEST_P(ProgramCatalogue, HoldsEveryTextOfTheSources)
{
    QTemporaryDir dir;
    const QString root = OvTest::sourceDir();
    QStringList files;
    for (const char *folder : GetParam().folders) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (!path.contains(QStringLiteral("/tests/")))
                files << path;
        }
    }
    QFile list(dir.filePath(QStringLiteral("files.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write(files.join(QLatin1Char('\n')).toUtf8());
    list.close();

    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none")};
    for (const char *include : {"orvanedll", "common/uikit", "common/foundation", "platform"})
        arguments << QStringLiteral("-I") << root + QLatin1Char('/') + QLatin1String(include);
    const QString fresh = dir.filePath(QStringLiteral("fresh_en.ts"));
    arguments << QLatin1Char('@') + list.fileName() << QStringLiteral("-ts") << fresh;
    QProcess lupdate;
    lupdate.start(QStringLiteral(OV_LUPDATE), arguments);
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    QSet<QString> known;
    for (const TsEntry &e : readTs(root + QLatin1Char('/') + QLatin1String(GetParam().ts)))
        known.insert(e.context + QLatin1Char('|') + e.source);
    const QList<TsEntry> extracted = readTs(fresh);
    ASSERT_FALSE(extracted.isEmpty());
    for (const TsEntry &e : extracted)
        EXPECT_TRUE(known.contains(e.context + QLatin1Char('|') + e.source))
            << "run scripts/update_translations.sh and translate " << qPrintable(e.context) << " / "
            << qPrintable(e.source);
}
#endif

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramCatalogue,
    ::testing::Values(Catalogue{"common/uikit/translations/ovuilib_en.ts", {"common/uikit", "common/foundation"}},
                      Catalogue{"orvanedll/shell/translations/orvanedll_en.ts", {"orvanedll/shell"}},
                      Catalogue{"orvanedll/programs/translations/orvanedll_en.ts", {"orvanedll/programs"}},
                      Catalogue{"host/translations/orvane_en.ts", {"host"}}));
