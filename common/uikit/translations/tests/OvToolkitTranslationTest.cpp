// The English catalogue of the toolkit: the built ovuilib.qm turns the real
// widgets and menus English. And each of the program's catalogues (library,
// toolkit, host, ...) holds an English text for every text its sources offer
// for translation and no other, so a new text without its English fails here.
#include "dialogs/OvFrameDialog.h"
#include "menus/OvMenuManager.h"
#include "menus/OvMenuServices.h"
#include "ovconfig/OvConfiger.h"
#include "widgets/OvSubColorDialog.h"

#include "support/OvTestPaths.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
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
            // A plural message holds its forms as numerusform children.
            entry.translation = xml.readElementText(QXmlStreamReader::IncludeChildElements);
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

// The program's catalogues as the build makes them (ov_add_catalogue in
// cmake/OvTranslations.cmake): each one's English Linguist file and the list
// of the sources whose texts it holds, read from the build's index.
struct Catalogue
{
    QString name;
    QString ts;
    QString sourceList;
};

void PrintTo(const Catalogue &c, std::ostream *os)
{
    *os << qPrintable(c.name);
}

QString catalogueIndexPath()
{
    return OvTest::buildDir() + QStringLiteral("/translations/catalogues.txt");
}

std::vector<Catalogue> builtCatalogues()
{
    std::vector<Catalogue> catalogues;
    QFile index(catalogueIndexPath());
    if (!index.open(QIODevice::ReadOnly | QIODevice::Text))
        return catalogues;
    for (const QString &line : QString::fromUtf8(index.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 3)
            catalogues.push_back(Catalogue{fields[0], fields[1], fields[2]});
    }
    return catalogues;
}

// Every (context, source) of a Linguist file, as "context|source".
QSet<QString> messageKeys(const QList<TsEntry> &entries)
{
    QSet<QString> keys;
    for (const TsEntry &e : entries)
        keys.insert(e.context + QLatin1Char('|') + e.source);
    return keys;
}

// The library, the toolkit and the host each keep a catalogue, and a text
// the window shows from any of them is checked below.
TEST(ProgramCatalogues, TheBuildIndexesTheLibraryToolkitAndHostCatalogues)
{
    QStringList names;
    for (const Catalogue &c : builtCatalogues())
        names << c.name;
    for (const char *expected : {"orvanedll", "ovuilib", "orvane"})
        EXPECT_TRUE(names.contains(QLatin1String(expected)))
            << expected << " missing from " << qPrintable(catalogueIndexPath());
}

// Removes the Chinese names the program keeps in its files whatever the
// language (the media library's tabs are 标签1, 标签2, ...), which an English
// sentence quotes as they are.
QString withoutStoredNames(QString text)
{
    for (const char *name : {"标签"})
        text.remove(QString::fromUtf8(name));
    return text;
}

class ProgramCatalogue : public ::testing::TestWithParam<Catalogue>
{};

TEST_P(ProgramCatalogue, EveryEntryHasItsEnglishText)
{
    const QList<TsEntry> entries = readTs(GetParam().ts);
    ASSERT_FALSE(entries.isEmpty()) << qPrintable(GetParam().ts);
    for (const TsEntry &e : entries) {
        EXPECT_TRUE(e.finished) << "no English for " << qPrintable(e.context) << " / " << qPrintable(e.source);
        // Only texts kept on purpose (a font family, a file name) stay Chinese,
        // and names the program stores and shows as they are.
        if (e.translation != e.source) {
            EXPECT_FALSE(hasChinese(withoutStoredNames(e.translation)))
                << qPrintable(e.context) << " / " << qPrintable(e.source);
        }
    }
}

#ifdef OV_LUPDATE
// A text added to the sources without running the update script is missing
// from the .ts, and a text kept in the wrong catalogue (or left after its
// source went) stands there without its source: extract afresh from the
// catalogue's own source list and compare both ways.
TEST_P(ProgramCatalogue, HoldsTheTextsOfItsSourcesAndNoOthers)
{
    QTemporaryDir dir;
    const QString fresh = dir.filePath(QStringLiteral("fresh_en.ts"));
    QProcess lupdate;
    lupdate.start(QStringLiteral(OV_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QLatin1Char('@') + GetParam().sourceList, QStringLiteral("-ts"), fresh});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();

    const QSet<QString> known = messageKeys(readTs(GetParam().ts));
    const QSet<QString> extracted = messageKeys(readTs(fresh));
    ASSERT_FALSE(extracted.isEmpty());
    for (const QString &key : extracted)
        EXPECT_TRUE(known.contains(key)) << "run scripts/update_translations.sh and translate " << qPrintable(key);
    for (const QString &key : known)
        EXPECT_TRUE(extracted.contains(key)) << qPrintable(GetParam().ts) << " holds " << qPrintable(key)
                                             << ", which none of its sources offers";
}
#endif

INSTANTIATE_TEST_SUITE_P(Program, ProgramCatalogue, ::testing::ValuesIn(builtCatalogues()));
