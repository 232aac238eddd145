#pragma once
// The W6 port editor on the real command framework: the W6 card model read
// from a simulated W6 device made with five input and five output cards,
// the W6 output manager on the host's registry with W6 outputs fed by some
// of the output ports, and the output editor's stage and player set-up.
#include "MonitorEditFixture.h"

#include "displays/OvMonitorEditWidgetW6.h"
#include "displays/W6MonitorItem.h"
#include "displays/W6MonitorManager.h"
#include "kit/OvCardInOutPortControl.h"
#include "kit/OvCardWidget.h"
#include "support/OvBusRecorder.h"
#include "ui/OvDigitLineEdit.h"
#include "w6/W6CardsManager.h"
#include "w6/W6SimulatedDevice.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QtEndian>

#include <memory>

namespace MonitorTest {

using CardPtr = W6CardsManager::CardPtr;

// Input port (k, p) is "IN<k>-<p>"; card 1's ports take EDIDs of type 2,
// the others of type 1; port 3 of each card has no signal. Port (0, 0) is
// backed up by (3, 2); (1, 1) and (4, 0) share the name "DUP".
inline CardPtr inputCard(int id)
{
    auto card = std::make_shared<st_W6CardInfoStru>();
    card->iCardType = W6CardsManager::InputCard;
    card->iCardID = id;
    for (int p = 0; p < 4; ++p) {
        auto port = std::make_shared<st_W6InputPortInfo>();
        port->iCard = id;
        port->iPort = p;
        port->iActive = p == 3 ? 0 : 1;
        port->iWidth = 1920;
        port->iHeight = 1080;
        port->sName = QStringLiteral("IN%1-%2").arg(id).arg(p);
        port->sDisplayName = QStringLiteral("Input %1.%2").arg(id).arg(p);
        port->portType = id == 1 ? 2 : 1;
        port->m_nRBrightness = port->m_nGBrightness = port->m_nBBrightness = 128;
        port->m_nRContrast = port->m_nGContrast = port->m_nBContrast = 128;
        port->m_width = 1920;
        port->m_height = 1080;
        port->m_customizeWidth = 1920;
        port->m_customizeHeight = 1080;
        if ((id == 1 && p == 1) || (id == 4 && p == 0))
            port->sName = QStringLiteral("DUP");
        if (id == 0 && p == 0) {
            port->m_nHotBackupEn = 1;
            port->m_nHotBackupCardID = 3;
            port->m_nHotBackupPortID = 2;
        }
        card->ports.append(port);
    }
    return card;
}

// Output port (k, p) is "OUT<k>-<p>", shown as "LED-<k><p>" except (2, 1),
// "LED-A"; it stands at x = 100 + 1000 p, y = 50 k, 1000 x 500. Card 4's
// ports are of the special output card type.
inline CardPtr outputCard(int id)
{
    auto card = std::make_shared<st_W6CardInfoStru>();
    card->iCardType = W6CardsManager::OutputCard;
    card->iCardID = id;
    for (int p = 0; p < 4; ++p) {
        auto port = std::make_shared<st_W6OutputPortInfo>();
        port->iCard = id;
        port->iPort = p;
        port->iActive = 1;
        port->sName = QStringLiteral("OUT%1-%2").arg(id).arg(p);
        port->sDisplayName = id == 2 && p == 1 ? QStringLiteral("LED-A") : QStringLiteral("LED-%1%2").arg(id).arg(p);
        port->m_nPortEnable = 1;
        port->m_iDisplayLeft = 100 + 1000 * p;
        port->m_iDisplayTop = 50 * id;
        port->m_iDisplayRight = port->m_iDisplayLeft + 1000;
        port->m_iDisplayBottom = port->m_iDisplayTop + 500;
        port->m_nRBrightness = port->m_nGBrightness = port->m_nBBrightness = 128;
        port->m_nRContrast = port->m_nGContrast = port->m_nBContrast = 128;
        port->_outCardType = id == 4 ? 1 : 0;
        card->ports.append(port);
    }
    return card;
}

inline QList<CardPtr> fivePlusFiveCards()
{
    QList<CardPtr> cards;
    for (int id = 0; id < 5; ++id)
        cards << inputCard(id) << outputCard(id);
    return cards;
}

// Little-endian 32-bit words, as the device takes its port blocks.
inline QByteArray words(std::initializer_list<qint32> values)
{
    QByteArray bytes;
    for (qint32 value : values) {
        char word[4];
        qToLittleEndian(value, word);
        bytes.append(word, 4);
    }
    return bytes;
}

struct W6EditTest : MonitorEditTest
{
    void SetUp() override
    {
        MonitorEditTest::SetUp();
        cards()->setInputCards({});
        cards()->setOutputCards({});
        w6()->setRegistry(std::make_shared<OvHostMonitorRegistry>(&OvCreateOutputItem, &OvCreateScreenItem));
        // A device that connects while the model is empty fills it.
        device = std::make_unique<W6SimulatedDevice>(deviceCards());
    }
    void TearDown() override
    {
        w6Editor.reset();
        device.reset();
        w6()->clearAll();
        w6()->setRegistry(nullptr);
        cards()->setInputCards({});
        cards()->setOutputCards({});
        MonitorEditTest::TearDown();
    }
    virtual QList<CardPtr> deviceCards() const { return fivePlusFiveCards(); }

    static W6CardsManager *cards() { return W6CardsManager::instance(); }
    static W6MonitorManager *w6() { return W6MonitorManager::instance(); }

    W6MonitorItem *addW6Output(const QString &name, int card, int port, const PointRect &place, bool closed = false)
    {
        st_W6MonitorInfoStru r;
        static_cast<st_MonitorInfoStru &>(r) = record(name, place, closed);
        r.guid = QStringLiteral("{w6-%1-%2}").arg(card).arg(port);
        r.cardID = card;
        r.portID = port;
        return qobject_cast<W6MonitorItem *>(w6()->addScreen(r));
    }
    OvMonitorEditWidgetW6 *openW6(bool show = true)
    {
        w6Editor = std::make_unique<OvMonitorEditWidgetW6>();
        if (show)
            w6Editor->show();
        return w6Editor.get();
    }
    const Ui::OvMonitorEditWidgetW6 &ui() const { return w6Editor->form(); }

    void clickPort(int kind, int card, int port)
    {
        OvUILIB::OvCardWidget *widget = w6Editor->cardWidget(kind, card);
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget->port(port), Qt::LeftButton);
    }
    // Replaces the box's text by typing, key by key, as a person does.
    static void typeInto(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void typeInto(QSpinBox *box, int value)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Return);
    }
    template <typename Record>
    std::shared_ptr<Record> copyOf(int card, int port) const
    {
        constexpr bool input = std::is_same_v<Record, st_W6InputPortInfo>;
        for (const auto &copy : input ? w6Editor->inputEdits() : w6Editor->outputEdits())
            if (copy->iCard == card && copy->iPort == port)
                return std::dynamic_pointer_cast<Record>(copy);
        return nullptr;
    }
    template <typename Record>
    static std::shared_ptr<Record> modelPort(int card, int port)
    {
        constexpr int kind = std::is_same_v<Record, st_W6InputPortInfo> ? 0 : 1;
        return std::dynamic_pointer_cast<Record>(cards()->findPort(kind, card, port));
    }
    QStringList deviceOperations() const { return device->operations(); }

    std::unique_ptr<W6SimulatedDevice> device;
    std::unique_ptr<OvMonitorEditWidgetW6> w6Editor;
};

} // namespace MonitorTest
