#include "app/OvStatusReportIdentities.h"

#include "remote/daemonlink/OvDaemonNetDataItem.h"

#include "datapack/OvDataPackRecordWriter.h"
#include "network/link/OvNetData.h"

#include <gtest/gtest.h>

#include <functional>

namespace StatusReportIdentitiesTests {

OvNetData machine()
{
    OvNetData node;
    node.name = QStringLiteral("node 1");
    node.address = QHostAddress(QStringLiteral("10.0.0.2"));
    node.identifier = QStringLiteral("Orvane Y4");
    node.version = QStringLiteral("4.0.1");
    node.buildText = QLatin1String("");
    return node;
}

// The first part of the node's record, written from its fields.
QByteArray fresh(const OvNetData &node)
{
    OvDataPackRecordWriter writer;
    OvDaemonLib::OvDaemonNetDataItem::writeIdentity(writer, node.name, node.address.toString(), node.identifier,
                                                    node.version, node.buildText);
    return writer.take();
}

QByteArray kept(OvStatusReportIdentities &identities, int place, const OvNetData &node)
{
    OvDataPackRecordWriter writer;
    identities.write(writer, place, node);
    return writer.take();
}

TEST(OvStatusReportIdentities, AMachineIsWrittenAsItsTextsAreNowWhateverItHadBefore)
{
    struct Case
    {
        const char *what;
        std::function<void(OvNetData &)> change;
    };
    const Case cases[] = {
        {"nothing", [](OvNetData &) {}},
        {"the same name in other characters' memory", [](OvNetData &node) { node.name = node.name.left(4) + " 1"; }},
        {"the name", [](OvNetData &node) { node.name = QStringLiteral("node 2"); }},
        {"the address", [](OvNetData &node) { node.address = QHostAddress(QStringLiteral("10.0.0.3")); }},
        {"the address family", [](OvNetData &node) { node.address = QHostAddress(QStringLiteral("::1")); }},
        {"the product", [](OvNetData &node) { node.identifier = QStringLiteral("Orvane Y5"); }},
        {"the version", [](OvNetData &node) { node.version = QStringLiteral("4.0.2"); }},
        // Empty and null compare equal as texts but are written apart.
        {"an empty build become null", [](OvNetData &node) { node.buildText = QString(); }},
    };
    for (const Case &test : cases) {
        OvStatusReportIdentities identities;
        const OvNetData before = machine();
        EXPECT_EQ(kept(identities, 0, before), fresh(before)) << test.what;
        EXPECT_EQ(kept(identities, 0, before), fresh(before)) << test.what;
        OvNetData after = before;
        test.change(after);
        EXPECT_EQ(kept(identities, 0, after), fresh(after)) << test.what;
        EXPECT_EQ(kept(identities, 0, after), fresh(after)) << test.what;
    }
}

TEST(OvStatusReportIdentities, EachPlaceKeepsItsOwnMachineAndForgottenPlacesAreWrittenAfresh)
{
    OvStatusReportIdentities identities;
    const OvNetData one = machine();
    OvNetData two = machine();
    two.name = QStringLiteral("node 2");
    two.address = QHostAddress(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(kept(identities, 0, one), fresh(one));
    EXPECT_EQ(kept(identities, 1, two), fresh(two));
    EXPECT_EQ(identities.size(), 2);
    // The peers swapped places.
    EXPECT_EQ(kept(identities, 0, two), fresh(two));
    EXPECT_EQ(kept(identities, 1, one), fresh(one));
    identities.keep(1);
    EXPECT_EQ(identities.size(), 1);
    EXPECT_EQ(kept(identities, 1, two), fresh(two));
    EXPECT_EQ(kept(identities, 0, two), fresh(two));
}

} // namespace StatusReportIdentitiesTests
