// The device selection table: rows by numeric IPv4, stored slaves checked
// and the select-all text, state texts and looks by the first missed
// condition, the master mask's versionless rows, the rebuild after a changed
// password, the one-cell password reveal and the registered slave content.
#include "ui/OvDeviceSelectionWidget.h"
#include "shell/OvShellExtensions.h"
#include "shell/tests/OvStationFakes.h"

#include "smalldialogs/OvConnectionPasswords.h"
#include "smalldialogs/OvDeviceSelectionWidget_Password.h"
#include "support/OvBusRecorder.h"
#include "support/OvDialogAutoAnswer.h"
#include "support/OvLogCapture.h"
#include "support/OvWaitUntil.h"
#include "widgets/OvToolButton.h"

#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {
const quint32 allBits = 0x1 | 0x2 | 0x8 | 0x20 | 0x40 | 0x80 | 0x100 | 0x200;

class MemoryPasswords : public OvConnectionPasswords
{
public:
    QString password(const QString &key) const override { return stored.value(key); }
    bool setPassword(const QString &key, const QString &value) override
    {
        stored[key] = value;
        ++writes;
        return true;
    }
    QMap<QString, QString> stored;
    int writes = 0;
};

class DeviceTable : public ::testing::Test
{
protected:
    void SetUp() override { OvConnectionPasswords::setInstance(&passwords); }
    void TearDown() override { OvConnectionPasswords::setInstance(nullptr); }

    QString add(const QString &address, int role, quint32 bits = allBits, const QString &version = QStringLiteral("2.1"))
    {
        OvNetData node;
        node.address = QHostAddress(address);
        node.name = QStringLiteral("n-") + address;
        node.identifier = QStringLiteral("Orvane");
        node.version = version;
        node.role = role;
        net.addNode(node, true);
        net.addStatus(node.peerKey(), bits);
        return node.peerKey();
    }
    static QStringList ids(const OvDeviceSelectionWidget &widget)
    {
        QStringList list;
        for (int row = 0; row < widget.rowCount(); ++row)
            list.append(widget.table()->item(row, 0)->data(Qt::UserRole).toString());
        return list;
    }
    static QLabel *label(const OvDeviceSelectionWidget &widget, int row, int column)
    {
        return qobject_cast<QLabel *>(widget.table()->cellWidget(row, column));
    }
    static OvDeviceSelectionWidget_Password *cell(const OvDeviceSelectionWidget &widget, int row)
    {
        return qobject_cast<OvDeviceSelectionWidget_Password *>(widget.table()->cellWidget(row, 5));
    }
    static QPushButton *check(const OvDeviceSelectionWidget &widget, int row)
    {
        return widget.table()->cellWidget(row, 0)->findChild<QPushButton *>();
    }

    OvTest::StationFakes net;
    MemoryPasswords passwords;
};
}

TEST_F(DeviceTable, SlavesSortByNumericAddressWithStoredOnesCheckedAndTheSelectAllText)
{
    const QString a = add(QStringLiteral("10.0.0.10"), 8), b = add(QStringLiteral("10.0.0.9"), 8),
                  c = add(QStringLiteral("9.1.1.1"), 8), d = add(QStringLiteral("192.168.0.2"), 8),
                  e = add(QStringLiteral("10.0.0.100"), 8);
    add(QStringLiteral("10.0.0.50"), 16);   // another role: not listed
    net.stored[8] = QStringList{a, d};
    OvDeviceSelectionWidget widget(8, true);
    widget.refreshDeviceList();
    EXPECT_EQ(ids(widget), (QStringList{c, b, a, e, d}));
    EXPECT_EQ(widget.checkedNames(), (QStringList{a, d}));
    EXPECT_EQ(widget.selectAllBox()->text(), QStringLiteral("全选  已选中2个"));
    EXPECT_FALSE(widget.selectAllBox()->isChecked());
    for (int row : {0, 1, 3})
        check(widget, row)->click();
    EXPECT_EQ(widget.selectAllBox()->text(), QStringLiteral("全选  已选中5个"));
    EXPECT_TRUE(widget.selectAllBox()->isChecked());
    widget.selectAllBox()->setChecked(false);
    EXPECT_TRUE(widget.checkedNames().isEmpty());
    QStringList result;
    widget.selectAll();
    widget.getParam(&result);
    EXPECT_EQ(result.size(), 5);
    EXPECT_EQ(label(widget, 0, 3)->text(), QStringLiteral("2.1"));
}

TEST_F(DeviceTable, StateTextAndLooksComeFromTheFirstMissedCondition)
{
    struct Case
    {
        quint32 bits;
        const char *text;
        const char *allLooks;   // address, name, version, state
    };
    const Case cases[] = {
        {allBits, "空闲", "normal normal normal normal"},
        {allBits & ~0x1u, "网络异常", "error error error error"},
        {allBits & ~0x80u & ~0x2u, "密码错误", "normal normal normal error"},
        {allBits & ~0x2u, "未检测到程序", "normal normal normal error"},
        {allBits & ~0x20u, "已被10.9.9.9连接", "normal normal normal error"},
        {allBits & ~0x8u & ~0x40u & ~0x100u & ~0x200u, "版本不匹配", "normal normal warning warning"},
        {allBits & ~0x40u, "时钟未同步", "normal normal normal warning"},
        {allBits & ~0x100u, "未启动连接", "normal normal normal warning"},
        {allBits & ~0x200u, "不允许控制端接入", "normal normal normal error"},
    };
    for (const Case &test : cases) {
        OvTest::StationFakes fresh;
        OvNetData node;
        node.address = QHostAddress(QStringLiteral("10.1.1.1"));
        node.identifier = QStringLiteral("Orvane");
        node.role = 8;
        node.boundKey = QStringLiteral("10.9.9.9:Orvane");
        fresh.addNode(node, true);
        fresh.addStatus(node.peerKey(), test.bits);
        OvDeviceSelectionWidget widget(8, false);
        widget.refreshDeviceList();
        ASSERT_EQ(widget.rowCount(), 1);
        EXPECT_EQ(label(widget, 0, 4)->text(), QString::fromUtf8(test.text));
        QStringList looks;
        for (int column = 1; column <= 4; ++column)
            looks.append(label(widget, 0, column)->property("dataStatus").toString());
        EXPECT_EQ(looks.join(QLatin1Char(' ')), QString::fromLatin1(test.allLooks)) << test.text;
    }
}

TEST_F(DeviceTable, MasterMaskListsVersionlessNodesLastAndOnlyForNewAddresses)
{
    const QString versioned = add(QStringLiteral("10.0.0.20"), 2);
    OvNetData twin;
    twin.address = QHostAddress(QStringLiteral("10.0.0.20"));
    twin.identifier = QStringLiteral("OrvaneLite");
    twin.role = 2;
    net.addNode(twin, true);
    net.addStatus(twin.peerKey(), allBits);
    const QString lone = add(QStringLiteral("10.0.0.5"), 2, allBits, QString());
    add(QStringLiteral("10.0.0.1"), 2);   // no status item below: no row
    net.statusItems.removeLast();
    OvDeviceSelectionWidget widget(2, false);
    EXPECT_FALSE(widget.selectAllBox()->parentWidget()->isVisibleTo(&widget));
    widget.refreshDeviceList();
    EXPECT_EQ(ids(widget), (QStringList{versioned, lone}));
    EXPECT_EQ(widget.currentDeviceId(), versioned);
    EXPECT_EQ(widget.table()->cellWidget(0, 0), nullptr);   // no check buttons
}

TEST_F(DeviceTable, AChangedPasswordRebuildsTheTableOnceAndAnUnchangedOneNot)
{
    const QString name = add(QStringLiteral("10.0.0.3"), 8);
    passwords.stored[QStringLiteral("10.0.0.3:Orvane")] = QStringLiteral("old-secret");
    OvDeviceSelectionWidget widget(8, false);
    widget.show();
    widget.refreshDeviceList();
    OvTest::LogCapture log;
    QPointer<QLabel> before = label(widget, 0, 1);
    OvDeviceSelectionWidget_Password *password = cell(widget, 0);
    EXPECT_EQ(password->lineEdit()->text(), QStringLiteral("old-secret"));
    // Unlocked and left unchanged: nothing stored, nothing rebuilt.
    auto leaveField = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(password->lineEdit(), &out);
    };
    password->editButton()->click();
    leaveField();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(passwords.writes, 0);
    EXPECT_TRUE(before);
    // Changed: stored, the state asked again, the table rebuilt once.
    password->editButton()->click();
    password->lineEdit()->setText(QStringLiteral("new-secret"));
    leaveField();
    ASSERT_TRUE(OvTest::turnEventsUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !before;
    }, 10000));
    QApplication::processEvents();
    EXPECT_EQ(passwords.stored.value(QStringLiteral("10.0.0.3:Orvane")), QStringLiteral("new-secret"));
    EXPECT_EQ(net.recomputed, QStringList{QStringLiteral("10.0.0.3:Orvane")});
    EXPECT_EQ(ids(widget), QStringList{name});
    for (const QString &line : log.lines())
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
}

TEST_F(DeviceTable, ShowPasswordRevealsOnlyTheCurrentRowsCell)
{
    add(QStringLiteral("10.0.0.1"), 8);
    add(QStringLiteral("10.0.0.2"), 8, allBits & ~0x8u);
    add(QStringLiteral("10.0.0.3"), 8, allBits & ~0x1u);
    passwords.stored[QStringLiteral("10.0.0.2:Orvane")] = QStringLiteral("shown-one");
    passwords.stored[QStringLiteral("10.0.0.3:Orvane")] = QStringLiteral("masked");
    OvDeviceSelectionWidget widget(8, false);
    widget.refreshDeviceList();
    auto echoes = [&] {
        QString text;
        for (int row = 0; row < widget.rowCount(); ++row)
            text += cell(widget, row)->lineEdit()->echoMode() == QLineEdit::Normal ? QLatin1Char('C') : QLatin1Char('-');
        return text;
    };
    EXPECT_EQ(echoes(), QStringLiteral("---"));
    widget.table()->setCurrentCell(1, 1);
    EXPECT_EQ(echoes(), QStringLiteral("---"));
    widget.showPasswordBox()->setChecked(true);
    EXPECT_EQ(echoes(), QStringLiteral("-C-"));
    if (qEnvironmentVariableIsSet("OV_DEVICE_TABLE_SHOT")) {   // for a person to look at
        widget.resize(755, 200);
        widget.show();
        QApplication::processEvents();
        widget.grab().save(qEnvironmentVariable("OV_DEVICE_TABLE_SHOT"));
    }
    widget.table()->setCurrentCell(2, 1);
    EXPECT_EQ(echoes(), QStringLiteral("--C"));
    widget.refreshButton()->click();   // rebuilt rows start masked
    EXPECT_EQ(echoes(), QStringLiteral("---"));
    widget.showPasswordBox()->setChecked(false);
    EXPECT_EQ(widget.revealedRow(), -1);
}

TEST_F(DeviceTable, RegisteredAsTheSlaveContentOfTheMainWindow)
{
    const QString slave = add(QStringLiteral("10.0.0.7"), 8);
    net.stored[8] = QStringList{slave};
    ASSERT_TRUE(OvShellExtensions::shared().hasContent(QStringLiteral("OvDeviceSelectionWidget")));
    std::unique_ptr<QWidget> content(OvShellExtensions::shared().createContent(QStringLiteral("OvDeviceSelectionWidget"), nullptr));
    auto *widget = qobject_cast<OvDeviceSelectionWidget *>(content.get());
    ASSERT_NE(widget, nullptr);
    QStringList result;
    widget->getParam(&result);
    EXPECT_EQ(result, QStringList{slave});
    net.core = false;
    OvDeviceSelectionWidget empty(8, true);
    empty.refreshDeviceList();
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.currentDeviceId(), QString());
}

TEST_F(DeviceTable, TheSlaveDialogStoresTheCheckedStationsOnOkOnly)
{
    const QString kept = add(QStringLiteral("10.0.0.4"), 8), added = add(QStringLiteral("10.0.0.5"), 8);
    net.stored[8] = QStringList{kept};
    OvBusRecorder bus({2401});
    OvDialogAutoAnswer answers;
    answers.run([](QWidget *dialog) {
        auto *table = dialog->findChild<OvDeviceSelectionWidget *>();
        ASSERT_NE(table, nullptr);
        table->selectAll();
        OvDialogAutoAnswer::findButton(dialog, QStringLiteral("确认"))->click();
    });
    EXPECT_EQ(OvDeviceSelectionWidget::selectDevices(8, QStringLiteral("从端管理")), (QStringList{kept, added}));
    EXPECT_EQ(net.stored.value(8), (QStringList{kept, added}));
    ASSERT_TRUE(OvTest::turnEventsUntil([&] { return bus.ids.size() == 1; }, 10000));

    net.stored[8] = QStringList{kept};
    answers.run([](QWidget *dialog) {
        dialog->findChild<OvDeviceSelectionWidget *>()->deselectAll();
        OvDialogAutoAnswer::findButton(dialog, QStringLiteral("取消"))->click();
    });
    EXPECT_EQ(OvDeviceSelectionWidget::selectDevices(8, QStringLiteral("从端管理")), QStringList{kept});
    EXPECT_EQ(net.stored.value(8), QStringList{kept});
    QApplication::processEvents();
    EXPECT_EQ(bus.ids.size(), 1);
}
