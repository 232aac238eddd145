#include "datapack/OvDataPack.h"

#include <QColor>
#include <QSize>
#include <QStack>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <gtest/gtest.h>

namespace {

struct Margins
{
    int left = 0, top = 0, right = 0, bottom = 0;
    void packFields(OvDataPack &pack) const { OvDataPack::pack(pack, left, top, right, bottom); }
    void unpackFields(const OvDataPack &pack) { OvDataPack::unpack(pack, left, top, right, bottom); }
};

// Shaped like the spreadsheet media item's setting record.
struct SheetSetting
{
    Margins margins;
    QSize cell;
    int rows = 0;
    int columns = 0;
    bool header = false;
    QColor colour;
    void packFields(OvDataPack &pack) const { OvDataPack::pack(pack, margins, cell, rows, columns, header, colour); }
    void unpackFields(const OvDataPack &pack) { OvDataPack::unpack(pack, margins, cell, rows, columns, header, colour); }
};

struct Prize
{
    QString name;
    int count = 0;
    int drawn = 0;
    void packFields(OvDataPack &pack) const { OvDataPack::pack(pack, name, count, drawn); }
    void unpackFields(const OvDataPack &pack) { OvDataPack::unpack(pack, name, count, drawn); }
    bool operator==(const Prize &o) const { return name == o.name && count == o.count && drawn == o.drawn; }
};

// Shaped like the lottery media item's setting record.
struct LotterySetting
{
    QString title;
    QString file;
    QStringList people;
    QStack<Prize> prizes;
    void packFields(OvDataPack &pack) const { OvDataPack::pack(pack, title, file, people, prizes); }
    void unpackFields(const OvDataPack &pack) { OvDataPack::unpack(pack, title, file, people, prizes); }
};

enum class Mode { Off, On, Auto };

// Through the XML form; a value XML cannot carry is reported in `writeError`.
OvDataPack throughXml(const OvDataPack &pack, QString *writeError = nullptr)
{
    QString text;
    QXmlStreamWriter writer(&text);
    const bool written = OvDataPack::writeXml(writer, pack, writeError);
    if (!writeError) {
        EXPECT_TRUE(written);
    }
    QXmlStreamReader reader(text);
    reader.readNextStartElement();
    OvDataPack read;
    EXPECT_TRUE(OvDataPack::readXml(read, reader));
    return read;
}

} // namespace

TEST(OvDataPackPositional, ScalarsGoUnderNumberedKeysInOrder)
{
    OvDataPack pack;
    OvDataPack::pack(pack, 5, "t", QStringList{"a", "b"}, Mode::Auto);
    ASSERT_EQ(pack.values().size(), 4);
    EXPECT_EQ(pack.values().at(0).key, "_key0");
    EXPECT_EQ(pack.values().at(0).value.userType(), QMetaType::Int);
    EXPECT_EQ(pack.values().at(1).key, "_key1");
    EXPECT_EQ(pack.values().at(1).value, QVariant(QStringLiteral("t")));
    EXPECT_EQ(pack.valueAt(2).toStringList(), QStringList({"a", "b"}));
    EXPECT_EQ(pack.valueAt(3).toInt(), 2);
    EXPECT_FALSE(pack.valueAt(4).isValid());
    EXPECT_EQ(OvDataPack::positionalKey(40), "_key40");

    int number = 0;
    QString text;
    QStringList list;
    Mode mode = Mode::Off;
    OvDataPack::unpack(pack, number, text, list, mode);
    EXPECT_EQ(number, 5);
    EXPECT_EQ(text, "t");
    EXPECT_EQ(list, QStringList({"a", "b"}));
    EXPECT_EQ(mode, Mode::Auto);
}

TEST(OvDataPackPositional, MissingKeysLeaveVariablesAlone)
{
    OvDataPack pack;
    pack.setValue("_key0", 1);
    int a = 0, b = 7;
    QString c = "keep";
    OvDataPack::unpack(pack, a, b, c);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 7);
    EXPECT_EQ(c, "keep");
}

TEST(OvDataPackPositional, ValuesOfAnotherTypeAreConverted)
{
    struct Case
    {
        QVariant stored;
        int expected;
    };
    for (const Case &c : {Case{"12", 12}, Case{"abc", 0}, Case{3.0, 3}, Case{true, 1}, Case{QVariant(), 0}}) {
        OvDataPack pack;
        pack.setValue("_key0", c.stored);
        int value = -1;
        OvDataPack::unpack(pack, value);
        EXPECT_EQ(value, c.expected) << c.stored.toString().toStdString();
    }
}

TEST(OvDataPackPositional, TypedValuesSurviveAnXmlRoundTrip)
{
    OvDataPack pack;
    pack.setName("args");
    OvDataPack::pack(pack, 42, true, 2.5, QStringLiteral("name"), qlonglong(1) << 40);
    int i = 0;
    bool b = false;
    double d = 0;
    QString s;
    qlonglong l = 0;
    OvDataPack::unpack(throughXml(pack), i, b, d, s, l);
    EXPECT_EQ(i, 42);
    EXPECT_TRUE(b);
    EXPECT_EQ(d, 2.5);
    EXPECT_EQ(s, "name");
    EXPECT_EQ(l, qlonglong(1) << 40);
}

TEST(OvDataPackPositional, RecordStoresTheIndexOfItsChild)
{
    OvDataPack pack;
    pack.appendChild(OvDataPack());
    pack.appendChild(OvDataPack());
    const Margins margins{1, 2, 3, 4};
    OvDataPack::pack(pack, QStringLiteral("first"), margins);
    EXPECT_EQ(pack.value("_key1").toInt(), 2);
    ASSERT_EQ(pack.childCount(), 3);
    EXPECT_EQ(pack.childAt(2).valueAt(3).toInt(), 4);

    QString first;
    Margins read;
    OvDataPack::unpack(pack, first, read);
    EXPECT_EQ(read.left, 1);
    EXPECT_EQ(read.bottom, 4);
}

TEST(OvDataPackPositional, NestedRecordsRoundTripThroughStreamAndXml)
{
    SheetSetting sheet;
    sheet.margins = {5, 6, 7, 8};
    sheet.cell = QSize(120, 30);
    sheet.rows = 10;
    sheet.columns = 4;
    sheet.header = true;
    sheet.colour = QColor(1, 2, 3);
    OvDataPack pack;
    OvDataPack::pack(pack, sheet);
    EXPECT_EQ(pack.childAt(0).childAt(0).values().size(), 4);

    SheetSetting back;
    OvDataPack::unpack(OvDataPack::fromByteArray(OvDataPack::toByteArray(pack)), back);
    EXPECT_EQ(back.margins.right, 7);
    EXPECT_EQ(back.cell, QSize(120, 30));
    EXPECT_EQ(back.columns, 4);
    EXPECT_TRUE(back.header);
    EXPECT_EQ(back.colour, QColor(1, 2, 3));

    // A size has no text form: the XML writer says so and keeps the rest.
    SheetSetting viaXml;
    QString error;
    OvDataPack::unpack(throughXml(pack, &error), viaXml);
    EXPECT_TRUE(error.contains("_key1")) << error.toStdString();
    EXPECT_EQ(viaXml.cell, QSize());
    EXPECT_EQ(viaXml.margins.top, 6);
    EXPECT_EQ(viaXml.rows, 10);
    EXPECT_EQ(viaXml.colour, QColor(1, 2, 3));
}

TEST(OvDataPackPositional, ContainerOfRecordsHoldsOneWrappedChildPerElement)
{
    LotterySetting lottery;
    lottery.title = "Draw";
    lottery.file = "/tmp/people.txt";
    lottery.people = QStringList{"ann", "bo"};
    lottery.prizes.push({"first", 1, 0});
    lottery.prizes.push({"second", 3, 1});
    OvDataPack pack;
    OvDataPack::pack(pack, lottery);

    const OvDataPack record = pack.childAt(0);
    EXPECT_EQ(record.value("_key3").toInt(), 0);
    const OvDataPack container = record.childAt(0);
    ASSERT_EQ(container.childCount(), 2);
    const OvDataPack wrapped = container.childAt(1);
    EXPECT_EQ(wrapped.value("_key0").toInt(), 0);
    EXPECT_EQ(wrapped.childAt(0).valueAt(0).toString(), "second");

    LotterySetting back;
    OvDataPack::unpack(OvDataPack::fromBase64(OvDataPack::toBase64(pack)), back);
    EXPECT_EQ(back.title, "Draw");
    EXPECT_EQ(back.people, lottery.people);
    ASSERT_EQ(back.prizes.size(), 2);
    EXPECT_EQ(back.prizes.top(), (Prize{"second", 3, 1}));

    std::vector<Prize> list;
    QVector<Prize> vector;
    OvDataPack listPack;
    OvDataPack::pack(listPack, std::vector<Prize>{{"x", 1, 2}}, QVector<Prize>{{"y", 3, 4}, {"z", 5, 6}});
    OvDataPack::unpack(throughXml(listPack), list, vector);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], (Prize{"x", 1, 2}));
    ASSERT_EQ(vector.size(), 2);
    EXPECT_EQ(vector[1], (Prize{"z", 5, 6}));
}

TEST(OvDataPackPositional, RecordWithABadChildIndexLeavesFieldsAlone)
{
    OvDataPack pack;
    pack.setValue("_key0", 7);
    Prize prize{"kept", 1, 1};
    QVector<Prize> prizes;
    OvDataPack::unpack(pack, prize);
    OvDataPack::unpack(pack, prizes);
    EXPECT_EQ(prize, (Prize{"kept", 1, 1}));
    EXPECT_TRUE(prizes.isEmpty());
}

TEST(OvDataPackPositional, ArgumentsMapIsTheFirstPositionalValue)
{
    OvDataPack pack;
    OvDataPack::setArguments(pack, QVariantMap{{"RT_DrawLine", true}});
    EXPECT_EQ(pack.valueAt(0).toMap().value("RT_DrawLine").toBool(), true);
}
