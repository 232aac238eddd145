#include "OvSampleProjectPack.h"

#include "datapack/OvDataBinder.h"
#include "datapack/OvDataPack.h"
#include "datapack/OvBoundedXml.h"
#include "datapack/OvDataPackXml.h"
#include "datapack/OvDataPackXmlFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

QString writeXmlText(const OvDataPack &pack, bool *ok = nullptr, QString *error = nullptr, bool indent = false)
{
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(indent);
    const bool written = OvDataPack::writeXml(writer, pack, error);
    if (ok)
        *ok = written;
    return text;
}

OvDataPack readXmlText(const QString &text, bool *ok = nullptr)
{
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    OvDataPack pack;
    const bool read = OvDataPack::readXml(pack, reader);
    if (ok)
        *ok = read;
    return pack;
}

bool isWellFormed(const QString &text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

TEST(OvDataPackXml, ElementFormHoldsNameValuesAndChildren)
{
    OvDataPack root;
    root.setName("root");
    root.setValue("a", 1);
    root.setValue("flag", true);
    root.setValue("s", "x<y & \"z\"");
    root.setRuntimeValue("runtime_hidden", 9);
    OvDataPack child;
    child.setName("c");
    child.setValue("d", 1.5);
    root.appendChild(child);

    bool ok = false;
    const QString text = writeXmlText(root, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, R"(<root a="1" flag="true" s="x&lt;y &amp; &quot;z&quot;"><c d="1.5"/></root>)");

    const OvDataPack read = readXmlText(text, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(read.name(), "root");
    EXPECT_EQ(read.value("flag").userType(), QMetaType::QString);
    EXPECT_EQ(read.value("flag").toString(), "true");
    EXPECT_TRUE(read.value("flag").toBool());
    EXPECT_EQ(read.value("a").toInt(), 1);
    EXPECT_EQ(read.value("s").toString(), "x<y & \"z\"");
    EXPECT_FALSE(read.runtimeValue("runtime_hidden").isValid());
    EXPECT_EQ(read.childAt(0).value("d").toDouble(), 1.5);
    EXPECT_TRUE(read.compare(root)); // text values compare equal through conversion
}

TEST(OvDataPackXml, ReaderSkipsTextAndCommentsAndLinksGrandchildren)
{
    const QString text = "<a k=\"1\">text<!-- note --><b><c x=\"y\"/></b>more<d/></a><after/>";
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    OvDataPack pack;
    ASSERT_TRUE(OvDataPack::readXml(pack, reader));
    EXPECT_TRUE(reader.isEndElement());
    EXPECT_EQ(reader.name(), QLatin1String("a"));
    ASSERT_EQ(pack.childCount(), 2);
    const OvDataPack grandchild = pack.childAt(0).childAt(0);
    EXPECT_EQ(grandchild.name(), "c");
    EXPECT_TRUE(grandchild.parent().isSame(pack.childAt(0)));
    EXPECT_EQ(grandchild.value("x").toString(), "y");
}

// A project repeats the same short values on every file record: one read
// keeps one text of each, and the packs stay independent of each other.
TEST(OvDataPackXml, ShortValuesOfOneReadShareTheirTextAndStayTheirPacksOwn)
{
    const QString longValue = QStringLiteral("{0d6c5c1e-8e9a-4a57-9c1f-3b2d5e7f9a10}");
    const QString text = QStringLiteral("<a k=\"false\"><f k=\"false\" n=\"0.5\" g=\"%1\" e=\"\"/>"
                                        "<f k=\"false\" n=\"0.5\" g=\"%1\" e=\"\"/></a>")
                             .arg(longValue);
    const OvDataPack pack = readXmlText(text);
    ASSERT_EQ(pack.childCount(), 2);
    OvDataPack first = pack.childAt(0);
    const OvDataPack second = pack.childAt(1);
    auto dataOf = [](const OvDataPack &of, const char *key) {
        return static_cast<const QString *>(of.values().find(QString::fromLatin1(key))->constData())->constData();
    };
    EXPECT_EQ(dataOf(first, "k"), dataOf(second, "k"));
    EXPECT_EQ(dataOf(first, "k"), dataOf(pack, "k")) << "the root's values are shared too";
    EXPECT_EQ(dataOf(first, "n"), dataOf(second, "n"));
    EXPECT_NE(dataOf(first, "g"), dataOf(second, "g")) << "long texts are each their pack's";
    EXPECT_EQ(second.value("g").toString(), longValue);
    EXPECT_TRUE(second.value("e").toString().isEmpty());
    EXPECT_FALSE(second.value("e").toString().isNull()) << "an empty value reads as empty text, as before";

    first.setValue("k", QStringLiteral("true"));
    EXPECT_EQ(second.value("k").toString(), "false");
    EXPECT_EQ(pack.value("k").toString(), "false");
}

TEST(OvDataPackXml, BoundKeysReadFromXmlGoToTheSetter)
{
    int size = 0;
    OvDataBinder binder;
    binder.bind("size", [&] { return QVariant(size); }, [&](const QVariant &v) { size = v.toInt(); });
    OvDataPack pack = binder.pack();
    QXmlStreamReader reader(QStringLiteral("<item size=\"33\" other=\"x\"/>"));
    reader.readNextStartElement();
    ASSERT_TRUE(OvDataPack::readXml(pack, reader));
    EXPECT_EQ(size, 33);
    EXPECT_FALSE(pack.contains("size"));
    EXPECT_EQ(pack.value("other").toString(), "x");
}

TEST(OvDataPackXml, WriterLeavesRefreshingBoundValuesToTheCaller)
{
    int level = 4;
    OvDataBinder binder;
    binder.bind("level", [&] { return QVariant(level); }, [&](const QVariant &v) { level = v.toInt(); });
    OvDataPack pack = binder.pack();
    pack.setName("bound");
    EXPECT_EQ(writeXmlText(pack), "<bound/>");
    pack.refreshBoundValues(true);
    EXPECT_EQ(writeXmlText(pack), "<bound level=\"4\"/>");
}

TEST(OvDataPackXml, RepeatedKeyFromAStreamIsWrittenOnceWithItsLaterValue)
{
    OvDataPack pack;
    pack.setName("dup");
    pack.setValue("k", 1);
    pack.setValue("x", 2);
    // A record that lists "k" twice, as a peer may send it.
    QByteArray bytes = OvDataPack::toByteArray(pack);
    QByteArray patched = bytes;
    const QByteArray keyX = QByteArray::fromHex("000000020078");
    patched.replace(keyX, QByteArray::fromHex("00000002006b"));
    const OvDataPack read = OvDataPack::fromByteArray(patched);
    ASSERT_EQ(read.values().size(), 2);
    EXPECT_EQ(read.value("k").toInt(), 2);

    bool ok = false;
    const QString text = writeXmlText(read, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(text, "<dup k=\"2\"/>");
    EXPECT_TRUE(isWellFormed(text));
}

TEST(OvDataPackXml, WhatXmlCannotCarryIsLeftOutAndReported)
{
    struct Case
    {
        const char *what;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {"space in key", "a b", "1"},
        {"key starts with digit", "1x", "1"},
        {"namespace colon", "ns:key", "1"},
        {"empty key", "", "1"},
        {"control character", "k", QString("a") + QChar(0x01)},
        {"unpaired surrogate", "k", QString(QChar(0xD800))},
        {"non-character", "k", QString(QChar(0xFFFE))},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        pack.setName("p");
        pack.setValue("good", "yes");
        pack.setValue(c.key, c.value);
        bool ok = true;
        QString error;
        const QString text = writeXmlText(pack, &ok, &error);
        EXPECT_FALSE(ok) << c.what;
        EXPECT_FALSE(error.isEmpty()) << c.what;
        EXPECT_TRUE(isWellFormed(text)) << c.what << ": " << text.toStdString();
        EXPECT_TRUE(text.contains("good=\"yes\"")) << c.what;
    }

    OvDataPack damaged = OvDataPack::fromByteArray("garbage");
    ASSERT_TRUE(damaged.name().isEmpty());
    OvDataPack root;
    root.setName("root");
    root.appendChild(damaged);
    bool ok = true;
    const QString text = writeXmlText(root, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(text, "<root/>");
}

TEST(OvDataPackXml, ValidNamesIncludeNonAsciiLetters)
{
    EXPECT_TRUE(OvDataPackXml::isXmlName(QStringLiteral("媒体")));
    EXPECT_TRUE(OvDataPackXml::isXmlName(QStringLiteral("_key0")));
    EXPECT_TRUE(OvDataPackXml::isXmlName(QStringLiteral("a-b.c")));
    EXPECT_FALSE(OvDataPackXml::isXmlName(QStringLiteral("-a")));
    EXPECT_TRUE(OvDataPackXml::isXmlText(QStringLiteral("tab\there\nline 𝄞")));
}

TEST(OvDataPackXml, ControlWhitespaceAndNonAsciiTextComeBackUnchanged)
{
    OvDataPack pack;
    pack.setName("t");
    const QString value = QStringLiteral("line one\nline two\ttab\r end 𝄞 中文 'quote' <>&");
    pack.setValue("v", value);
    const OvDataPack read = readXmlText(writeXmlText(pack, nullptr, nullptr, true));
    EXPECT_EQ(read.value("v").toString(), value);
}

TEST(OvDataPackXml, ValuesWithoutATextFormAreErrorsNamingTheirKeys)
{
    struct Case
    {
        const char *key;
        QVariant value;
    };
    const Case cases[] = {
        {"size", QSize(3, 4)},
        {"list", QVariantList{1, 2}},
        {"texts", QStringList{"a", "b"}},
        {"map", QVariantMap{{"k", 1}}},
        {"picture", QImage(2, 2, QImage::Format_RGB32)},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        pack.setName("p");
        pack.setValue("kept", 7);
        pack.setValue(c.key, c.value);
        bool ok = true;
        QString error;
        EXPECT_EQ(writeXmlText(pack, &ok, &error), "<p kept=\"7\"/>") << c.key;
        EXPECT_FALSE(ok) << c.key;
        EXPECT_TRUE(error.contains(QStringLiteral("\"%1\"").arg(c.key))) << error.toStdString();
    }
    // Values whose text form is empty text are written as such.
    OvDataPack plain;
    plain.setName("p");
    plain.setValue("empty", QString(""));
    plain.setValue("one", QStringList{"only"});
    plain.setValue("none", QVariant());
    bool ok = false;
    EXPECT_EQ(writeXmlText(plain, &ok), "<p empty=\"\" one=\"only\" none=\"\"/>");
    EXPECT_TRUE(ok);
}

TEST(OvDataPackXml, DeviceFailureIsReported)
{
    QBuffer readOnly;
    readOnly.open(QIODevice::ReadOnly);
    QXmlStreamWriter writer(&readOnly);
    OvDataPack pack;
    pack.setValue("a", 1);
    QString error;
    EXPECT_FALSE(OvDataPack::writeXml(writer, pack, &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(OvDataPackXml, NestingDeeperThanTheLimitStopsTheReader)
{
    QString text;
    for (int i = 0; i < OvDataPackXml::MaxDepth + 10; ++i)
        text += "<n>";
    for (int i = 0; i < OvDataPackXml::MaxDepth + 10; ++i)
        text += "</n>";
    bool ok = true;
    readXmlText(text, &ok);
    EXPECT_FALSE(ok);
}

TEST(OvDataPackXml, ProjectSizedPackRoundTripsTextForText)
{
    const OvDataPack project = OvSample::makeProjectPack(10000);
    bool ok = false;
    const QString first = writeXmlText(project, &ok, nullptr, true);
    ASSERT_TRUE(ok);
    const OvDataPack read = readXmlText(first, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(OvSample::countPacks(read), 10000);
    const QString second = writeXmlText(read, &ok, nullptr, true);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(first == second);
    EXPECT_FALSE(first.contains("runtime_"));
    // Through text, the values compare equal with the typed originals.
    EXPECT_TRUE(read.compare(project));
}

TEST(OvDataPackXmlFile, SavesAndLoadsADocument)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Project.y4");
    const OvDataPack project = OvSample::makeProjectPack(300);
    QString error;
    ASSERT_TRUE(OvDataPackXmlFile::save(path, project, &error)) << error.toStdString();

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readLine().startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    file.close();

    OvDataPack loaded;
    ASSERT_TRUE(OvDataPackXmlFile::load(path, loaded, &error)) << error.toStdString();
    EXPECT_EQ(loaded.name(), "Project");
    EXPECT_TRUE(loaded.compare(project));
}

TEST(OvDataPackXmlFile, FailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.xml");
    OvDataPack good;
    good.setName("good");
    ASSERT_TRUE(OvDataPackXmlFile::save(path, good));

    OvDataPack bad;
    bad.setName("bad");
    bad.setValue("not a name", 1);
    QString error;
    EXPECT_FALSE(OvDataPackXmlFile::save(path, bad, &error));
    EXPECT_TRUE(error.contains("not a name")) << error.toStdString();
    OvDataPack loaded;
    ASSERT_TRUE(OvDataPackXmlFile::load(path, loaded));
    EXPECT_EQ(loaded.name(), "good");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"keep.xml"}));

    EXPECT_FALSE(OvDataPackXmlFile::save(dir.filePath("missing/sub/x.xml"), good, &error));
    EXPECT_FALSE(error.isEmpty());
}

// What the reader would refuse as too large is not written: the old file
// stays and the reason names the limit.
TEST(OvDataPackXmlFile, ADocumentOverTheReadersLimitIsRefusedBeforeWriting)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.xml");
    OvDataPack small;
    small.setName("small");
    ASSERT_TRUE(OvDataPackXmlFile::save(path, small));

    OvDataPack big;
    big.setName("big");
    const QString value(int(OvBoundedXml::MaxDocumentBytes / 2), QLatin1Char('x'));
    big.setValue("a", value);
    big.setValue("b", value);
    QString error;
    EXPECT_FALSE(OvDataPackXmlFile::save(path, big, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("%1 MB").arg(OvBoundedXml::MaxDocumentBytes >> 20))) << error.toStdString();
    OvDataPack loaded;
    ASSERT_TRUE(OvDataPackXmlFile::load(path, loaded));
    EXPECT_EQ(loaded.name(), "small");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"big.xml"}));
}

TEST(OvDataPackXmlFile, DamagedOrMissingFileLeavesThePackAlone)
{
    QTemporaryDir dir;
    const struct
    {
        const char *name;
        QByteArray content;
    } files[] = {
        {"empty.xml", ""},
        {"cut.xml", "<?xml version=\"1.0\"?>\n<root a=\"1\"><child>"},
        {"junk.xml", "<root/>trailing<"},
        {"twice.xml", "<root a=\"1\" a=\"2\"/>"},
    };
    for (const auto &f : files) {
        QFile file(dir.filePath(f.name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.content);
        file.close();
        OvDataPack pack;
        pack.setName("before");
        QString error;
        EXPECT_FALSE(OvDataPackXmlFile::load(file.fileName(), pack, &error)) << f.name;
        EXPECT_TRUE(error.contains(f.name)) << error.toStdString();
        EXPECT_EQ(pack.name(), "before");
    }
    OvDataPack pack;
    QString error;
    EXPECT_FALSE(OvDataPackXmlFile::load(dir.filePath("none.xml"), pack, &error));
    EXPECT_FALSE(error.isEmpty());
}

namespace {

QByteArray elementWithAttributes(const QByteArray &name, int count)
{
    QByteArray element = "<" + name;
    for (int i = 0; i < count; ++i)
        element += " a" + QByteArray::number(i) + "=\"" + QByteArray::number(i % 10) + "\"";
    return element + "/>";
}

OvDataPack packWithValues(int count)
{
    OvDataPack pack;
    pack.setName("wide");
    for (int i = 0; i < count; ++i)
        pack.setValue(QStringLiteral("a%1").arg(i), i);
    return pack;
}

} // namespace

// Qt's reader checks attribute names pair by pair: an element of 50,000
// attributes cost it 20 s. Such documents are refused before it sees them.
TEST(OvDataPackXmlDocument, BoundsAreCheckedBeforeQtParses)
{
    QByteArray manyWide = "<r>";
    for (int i = 0; i < 20; ++i)
        manyWide += elementWithAttributes("e", 1000);
    manyWide += "</r>";
    QByteArray utf16Wide;
    {
        const QString text = QString::fromLatin1(elementWithAttributes("r", 2000));
        utf16Wide.append("\xFF\xFE", 2);
        utf16Wide.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    }
    struct Case
    {
        const char *what;
        QByteArray document;
        const char *error;
    };
    const Case cases[] = {
        {"50,000 attributes", elementWithAttributes("r", 50000), "attributes"},
        {"many wide elements", manyWide, "attributes"},
        {"wide element in UTF-16", utf16Wide, "attributes"},
        {"entity declarations", "<!DOCTYPE r [<!ENTITY a \"aaaa\">]><r v=\"&a;\"/>", "document type"},
        {"unknown encoding", "<?xml version=\"1.0\" encoding=\"x-nowhere\"?><r/>", "encoding"},
        {"UTF-32", QByteArray("\x00\x00\xFE\xFF\x00\x00\x00<", 8), "UTF-32"},
        {"broken UTF-8", "<r v=\"\xC3\x28\"/>", "UTF-8"},
        {"too large", QByteArray(int(OvBoundedXml::MaxDocumentBytes) + 1, ' '), "larger"},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        pack.setName("before");
        QString error;
        EXPECT_FALSE(OvDataPackXml::readDocument(c.document, pack, &error)) << c.what;
        EXPECT_TRUE(error.contains(c.error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(pack.name(), "before") << c.what;
    }
}

TEST(OvDataPackXmlDocument, DocumentsWithinTheBoundsRead)
{
    struct Case
    {
        const char *what;
        QByteArray document;
        QString value;
    };
    const QString accented = QStringLiteral("caf\u00e9");
    QByteArray utf16("\xFE\xFF", 2);
    for (QChar c : QStringLiteral("<r v=\"\u821e\u53f0\"/>"))
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xFF));
    const Case cases[] = {
        {"declared Latin-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r v=\"caf\xE9\"/>", accented},
        {"UTF-8 with a mark", "\xEF\xBB\xBF<r v=\"caf\xC3\xA9\"/>", accented},
        {"UTF-8 undeclared", "<r v=\"caf\xC3\xA9\"/>", accented},
        {"UTF-8 declared", "<?xml version=\"1.0\" encoding=\"utf-8\"?><r v=\"caf\xC3\xA9\"/>", accented},
        {"GBK declared", "<?xml version=\"1.0\" encoding=\"GBK\"?><r v=\"\xCE\xE8\xCC\xA8\"/>",
         QStringLiteral("\u821e\u53f0")},
        {"UTF-16 with a mark", utf16, QStringLiteral("\u821e\u53f0")},
        {"markup in comments and data", "<r v=\"x\"><!-- <!DOCTYPE a=b=c> --><![CDATA[<!x a=1>]]></r>", "x"},
        {"'>' and '=' inside values", "<r v=\"a>b=c\" w='=\"'/>", "a>b=c"},
    };
    for (const Case &c : cases) {
        OvDataPack pack;
        QString error;
        ASSERT_TRUE(OvDataPackXml::readDocument(c.document, pack, &error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(pack.name(), "r") << c.what;
        EXPECT_EQ(pack.value("v").toString(), c.value) << c.what;
    }
    OvDataPack wide;
    ASSERT_TRUE(OvDataPackXml::readDocument(elementWithAttributes("r", OvBoundedXml::MaxAttributes), wide));
    EXPECT_EQ(wide.values().size(), OvBoundedXml::MaxAttributes);
}

// The writer refuses what the reader would refuse, so a saved document always loads.
TEST(OvDataPackXmlDocument, WriterKeepsToTheReadersBounds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("wide.xml");
    OvDataPack widest = packWithValues(OvBoundedXml::MaxAttributes);
    QString error;
    ASSERT_TRUE(OvDataPackXmlFile::save(path, widest, &error)) << error.toStdString();
    OvDataPack loaded;
    ASSERT_TRUE(OvDataPackXmlFile::load(path, loaded, &error)) << error.toStdString();
    EXPECT_TRUE(loaded.compare(widest));

    EXPECT_FALSE(OvDataPackXmlFile::save(path, packWithValues(OvBoundedXml::MaxAttributes + 1), &error));
    EXPECT_TRUE(error.contains("\"wide\"")) << error.toStdString();

    OvDataPack manyWide;
    manyWide.setName("root");
    for (int i = 0; i < 20; ++i)
        manyWide.appendChild(packWithValues(1000));
    EXPECT_FALSE(OvDataPackXmlFile::save(path, manyWide, &error));
    ASSERT_TRUE(OvDataPackXmlFile::load(path, loaded));
    EXPECT_TRUE(loaded.compare(widest));
}
