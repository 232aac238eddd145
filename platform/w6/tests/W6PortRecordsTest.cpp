// The W6 port records: their device blocks word by word, their key/value
// form, and a port change through the cards manager to the simulated device.
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include <QHash>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

int wordAt(const QByteArray &block, int offset)
{
    return qFromLittleEndian<qint32>(block.constData() + offset);
}

st_W6Port::FieldLookup lookupOf(const st_W6Port::Fields &fields)
{
    QHash<QString, QVariant> table;
    for (const auto &field : fields)
        table.insert(field.first, field.second);
    return [table](const QString &key) { return table.value(key); };
}

struct CardsReset
{
    CardsReset()
    {
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
    }
    ~CardsReset()
    {
        W6CardsManager::instance()->setInputCards({});
        W6CardsManager::instance()->setOutputCards({});
    }
};

} // namespace

TEST(W6PortRecords, InputBlockRunsFromTheModeToTheBlueContrast)
{
    st_W6InputPortInfo port;
    int value = 1;
    for (int *field : {&port.m_input_mode, &port.m_width, &port.m_height, &port.m_nHotBackupEn,
                       &port.m_nHotBackupCardID, &port.m_nHotBackupPortID, &port.m_nRBrightness, &port.m_nGBrightness,
                       &port.m_nBBrightness, &port.m_nRContrast, &port.m_nGContrast, &port.m_nBContrast})
        *field = value++;
    port.m_connect_mode = 99;
    port.m_customizeWidth = 98;
    const QByteArray block = port.block();
    ASSERT_EQ(block.size(), st_W6InputPortInfo::blockSize);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(wordAt(block, 4 * i), i + 1) << "word " << i;
    port.m_input_mode = -2;
    EXPECT_EQ(port.block().left(4), QByteArray::fromHex("feffffff"));
}

TEST(W6PortRecords, OutputBlockCarriesTheReservedWordsAndEndsAtTheBlueContrast)
{
    st_W6OutputPortInfo port;
    port.m_nPortEnable = 7;
    for (int i = 0; i < 9; ++i)
        port.reserved[size_t(i)] = 100 + i;
    int value = 1;
    for (int *field : {&port.m_iValidWidth, &port.m_iValidHeight, &port.m_iDisplayLeft, &port.m_iDisplayTop,
                       &port.m_iDisplayRight, &port.m_iDisplayBottom, &port.m_nRBrightness, &port.m_nGBrightness,
                       &port.m_nBBrightness, &port.m_nRContrast, &port.m_nGContrast, &port.m_nBContrast})
        *field = value++;
    port._outCardType = 55;
    const QByteArray block = port.block();
    ASSERT_EQ(block.size(), st_W6OutputPortInfo::blockSize);
    EXPECT_EQ(wordAt(block, 0), 7);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(wordAt(block, 4 + 4 * i), 100 + i);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(wordAt(block, 40 + 4 * i), i + 1) << "word at " << 40 + 4 * i;
}

TEST(W6PortRecords, FieldsComeBackAndMissingKeysKeepTheirValues)
{
    st_W6OutputPortInfo sent;
    sent.iCard = 2;
    sent.iPort = 1;
    sent.sName = QStringLiteral("OUT2-1");
    sent.sDisplayName = QStringLiteral("LED-A");
    sent.m_iDisplayRight = 1280;
    sent.m_nGContrast = 40;
    sent.m_bEnableOutput = false;
    sent.bSetValidRect = true;
    sent.screen = 3;
    st_W6OutputPortInfo read;
    read.reserved[0] = 5;
    read.readFields(lookupOf(sent.fields()));
    sent.reserved[0] = 5;
    EXPECT_EQ(read.block(), sent.block());
    EXPECT_EQ(read.sDisplayName, sent.sDisplayName);
    EXPECT_FALSE(read.m_bEnableOutput);
    EXPECT_TRUE(read.bSetValidRect);
    EXPECT_EQ(read.screen, 3);

    st_W6InputPortInfo input;
    input.portType = 2;
    input.m_screen = 4;
    input.readFields(lookupOf({{QStringLiteral("m_nRBrightness"), 200}, {QStringLiteral("sName"), QStringLiteral("IN")}}));
    EXPECT_EQ(input.m_nRBrightness, 200);
    EXPECT_EQ(input.sName, QStringLiteral("IN"));
    EXPECT_EQ(input.portType, 2) << "a key the form lacks keeps the field";
    EXPECT_EQ(input.m_screen, 4);
    // A clone is a record of its own type and of its own.
    const auto copy = std::dynamic_pointer_cast<st_W6InputPortInfo>(input.clone());
    ASSERT_TRUE(copy);
    copy->m_nRBrightness = 1;
    EXPECT_EQ(input.m_nRBrightness, 200);
}

TEST(W6PortRecords, EdidLimitsByPortType)
{
    int width = -1, height = -1;
    ASSERT_TRUE(st_W6InputPortInfo::edidLimits(1, &width, &height));
    EXPECT_EQ(width, 2048);
    EXPECT_EQ(height, 2048);
    ASSERT_TRUE(st_W6InputPortInfo::edidLimits(2, &width, &height));
    EXPECT_EQ(width, 8000);
    EXPECT_EQ(height, 4096);
    EXPECT_FALSE(st_W6InputPortInfo::edidLimits(0, &width, &height));
    EXPECT_FALSE(st_W6InputPortInfo::edidLimits(3, &width, &height));
}

TEST(W6PortRecords, APortChangeReachesTheDeviceAndTheModel)
{
    CardsReset reset;
    // The device's cards fill the empty model: input card 0 and output card 2.
    auto inputCard = std::make_shared<st_W6CardInfoStru>();
    inputCard->iCardType = W6CardsManager::InputCard;
    auto stored = std::make_shared<st_W6InputPortInfo>();
    inputCard->ports.append(stored);
    auto outputCard = std::make_shared<st_W6CardInfoStru>();
    outputCard->iCardType = W6CardsManager::OutputCard;
    outputCard->iCardID = 2;
    for (int p = 0; p < 4; ++p) {
        auto port = std::make_shared<st_W6OutputPortInfo>();
        port->iCard = 2;
        port->iPort = p;
        outputCard->ports.append(port);
    }
    W6SimulatedDevice device({inputCard, outputCard});
    ASSERT_EQ(W6CardsManager::instance()->outputCards().size(), 1);
    auto output = std::make_shared<st_W6OutputPortInfo>();
    output->iCard = 2;
    output->iPort = 1;
    output->m_iValidWidth = 640;
    output->m_iValidHeight = 480;
    output->m_iDisplayRight = 1280;
    W6CardsManager::instance()->modifyPort(output, 1, true);
    ASSERT_EQ(device.operations(), (QStringList{"outputPort", "apply"}));
    EXPECT_EQ(device.calls[0].first, 2);
    EXPECT_EQ(device.calls[0].second, 1);
    EXPECT_EQ(device.calls[0].record, output->block());
    EXPECT_EQ(wordAt(device.calls[0].record, 40), 0) << "a valid area that is not set goes as 0 x 0";
    EXPECT_EQ(output->m_iValidWidth, 0);
    EXPECT_EQ(wordAt(device.calls[0].record, 56), 1280);
    EXPECT_EQ(device.calls[1].first, W6CardsManager::outputPortsMask);
    EXPECT_EQ(W6CardsManager::instance()->findPort(1, 2, 1), output);

    // Without save: no apply. A record of the other kind, or another kind: nothing.
    auto input = std::make_shared<st_W6InputPortInfo>();
    input->iCard = 0;
    input->m_nBContrast = 9;
    W6CardsManager::instance()->modifyPort(input, 0, false);
    W6CardsManager::instance()->modifyPort(input, 1, true);
    W6CardsManager::instance()->modifyPort(output, 0, true);
    W6CardsManager::instance()->modifyPort(input, 7, true);
    ASSERT_EQ(device.operations(), (QStringList{"outputPort", "apply", "inputPort"}));
    EXPECT_EQ(device.calls[2].record, input->block());
    EXPECT_EQ(W6CardsManager::instance()->findPort(0, 0, 0), input);
    EXPECT_EQ(W6CardsManager::instance()->findPort(0, 1, 0), nullptr);

    // A port the model does not hold reaches the device, and the model stays.
    auto stray = std::make_shared<st_W6OutputPortInfo>();
    stray->iCard = 9;
    W6CardsManager::instance()->modifyPort(stray, 1, false);
    EXPECT_EQ(device.calls.size(), 4);
    EXPECT_EQ(W6CardsManager::instance()->findPort(1, 9, 0), nullptr);
    EXPECT_EQ(W6CardsManager::instance()->outputCards().size(), 1);
    EXPECT_EQ(W6CardsManager::instance()->outputCards().first()->ports.size(), 4);
}
