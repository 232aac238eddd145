#include "smalldialogs/OvConnectionPasswords.h"
#include "smalldialogs/OvDeviceSelectionWidget_Password.h"
#include "smalldialogs/OvMaskWindget.h"
#include "smalldialogs/OvPasswordWidget.h"
#include "smalldialogs/OvSecretBox.h"

#include "SmallDialogsTestSupport.h"

#include "ovconfig/OvConfiger.h"
#include "support/OvLogCapture.h"
#include "support/OvQtPrinters.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using SmallDialogsTest::streamText;

namespace {
class MemoryPasswords : public OvConnectionPasswords
{
public:
    QMap<QString, QString> table;
    int writes = 0;
    QString password(const QString &key) const override { return table.value(key); }
    bool setPassword(const QString &key, const QString &pw) override
    {
        if (refuse)
            return false;
        table[key] = pw;
        ++writes;
        return true;
    }
    bool refuse = false;
};
}

TEST(OvPasswordWidgetTest, TrimsWhiteSpaceAndTogglesMasking)
{
    OvPasswordWidget widget;
    EXPECT_TRUE(widget.visibleButton()->isChecked());
    EXPECT_EQ(widget.lineEdit()->echoMode(), QLineEdit::Password);
    QTest::keyClicks(widget.lineEdit(), QStringLiteral(" ab "));
    EXPECT_EQ(widget.lineEdit()->text(), QStringLiteral("ab"));
    widget.setText(QStringLiteral("  secret\t"));
    EXPECT_EQ(widget.text(), QStringLiteral("secret"));
    widget.visibleButton()->click();
    EXPECT_EQ(widget.lineEdit()->echoMode(), QLineEdit::Normal);
    widget.visibleButton()->click();
    EXPECT_EQ(widget.lineEdit()->echoMode(), QLineEdit::Password);
}

TEST(OvDeviceSelectionPasswordTest, SavesOnlyAChangedPasswordWhenLeavingTheField)
{
    MemoryPasswords store;
    store.table[QStringLiteral("peer-1")] = QStringLiteral("old");
    QWidget window;
    auto *cell = new OvDeviceSelectionWidget_Password(3, QStringLiteral("peer-1"), &window, &store);
    auto *other = new QLineEdit(&window);
    other->move(0, 40);
    window.show();
    window.activateWindow();
    QSignalSpy finished(cell, &OvDeviceSelectionWidget_Password::sigEditFinished);
    EXPECT_TRUE(cell->lineEdit()->isReadOnly());
    EXPECT_EQ(cell->lineEdit()->text(), QStringLiteral("old"));
    EXPECT_EQ(cell->lineEdit()->echoMode(), QLineEdit::Password);

    // Unlock and leave unchanged: nothing stored.
    cell->editButton()->click();
    EXPECT_FALSE(cell->lineEdit()->isReadOnly());
    EXPECT_EQ(cell->lineEdit()->property("bReadOnly").toBool(), false);
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(cell->lineEdit(), &out);
    EXPECT_TRUE(cell->lineEdit()->isReadOnly());
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(finished.count(), 0);

    // Unlock, change (spaces at the ends are undone at once) and leave.
    cell->editButton()->click();
    cell->lineEdit()->setText(QStringLiteral(" new "));
    EXPECT_EQ(cell->lineEdit()->text(), QStringLiteral("new"));
    QApplication::sendEvent(cell->lineEdit(), &out);
    EXPECT_EQ(store.table.value(QStringLiteral("peer-1")), QStringLiteral("new"));
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished[0][0].toString(), QStringLiteral("peer-1"));
}

TEST(OvDeviceSelectionPasswordTest, ClickingAnywhereOnTheCellReportsItsRow)
{
    MemoryPasswords store;
    OvDeviceSelectionWidget_Password cell(7, QStringLiteral("k"), nullptr, &store);
    QSignalSpy clicked(&cell, &OvDeviceSelectionWidget_Password::sigClicked);
    QTest::mousePress(cell.lineEdit(), Qt::LeftButton);
    QTest::mousePress(&cell, Qt::LeftButton);
    cell.setLocked(false);
    QTest::mousePress(cell.lineEdit(), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 3);
    EXPECT_EQ(clicked[2][0].toInt(), 7);
    cell.setPasswordVisible(true);
    EXPECT_EQ(cell.lineEdit()->echoMode(), QLineEdit::Normal);
}

TEST(OvConnectionPasswordsTest, StoresPasswordsSealedNeverInPlainText)
{
    QTemporaryDir dir;
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    {
        OvSealedConnectionPasswords store(config);
        store.setPassword(QStringLiteral("peer-1"), QStringLiteral("Tr0ub4dor&3"));
        EXPECT_EQ(store.password(QStringLiteral("peer-1")), QStringLiteral("Tr0ub4dor&3"));
        EXPECT_TRUE(store.password(QStringLiteral("unknown")).isEmpty());
    }
    EXPECT_TRUE(config.isSecret(QStringLiteral("SDNetworkConnectionPwd")));
    EXPECT_FALSE(config.getLocalConfigKey().contains(QStringLiteral("SDNetworkConnectionPwd")));
    QFile file(config.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    EXPECT_FALSE(stored.contains(streamText(QStringLiteral("Tr0ub4dor"))));
    EXPECT_TRUE(stored.contains(streamText(QStringLiteral("ovs2:"))));
    EXPECT_FALSE(stored.contains(streamText(QStringLiteral("ovs1:"))));
    // A new store (same key file) reads it back after a restart.
    OvConfiger reread(OvConfigLocations::underRoot(dir.path()));
    reread.loadConfig();
    OvSealedConnectionPasswords again(reread);
    EXPECT_EQ(again.password(QStringLiteral("peer-1")), QStringLiteral("Tr0ub4dor&3"));
}

TEST(OvSecretBoxTest, RefusesChangedTextsAndOtherKeys)
{
    const OvSecretBox box = OvSecretBox::withKey(QByteArray(32, 'k'));
    const QString sealed = box.seal(QStringLiteral("密码 pw"));
    bool ok = false;
    EXPECT_EQ(box.open(sealed, &ok), QStringLiteral("密码 pw"));
    EXPECT_TRUE(ok);
    EXPECT_NE(box.seal(QStringLiteral("密码 pw")), sealed);  // fresh nonce each time
    QString changed = sealed;
    changed[10] = changed[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_TRUE(box.open(changed, &ok).isEmpty());
    EXPECT_FALSE(ok);
    EXPECT_TRUE(OvSecretBox::withKey(QByteArray(32, 'x')).open(sealed, &ok).isEmpty());
    EXPECT_TRUE(box.open(QStringLiteral("plain"), &ok).isEmpty());
}

TEST(OvSecretBoxTest, TextsSealedTheEarlierWayStillOpen)
{
    // Sealed by the earlier keystream-and-tag form under the key "k" x 32.
    const QString earlier = QStringLiteral("ovs1:AAECAwQFBgcICQoLDA0OD+EdzukI9McJNbbJwcK4pRT0QIrZ05pb3yZr4dvfn+f4");
    const OvSecretBox box = OvSecretBox::withKey(QByteArray(32, 'k'));
    bool ok = false;
    EXPECT_EQ(box.open(earlier, &ok), QStringLiteral("旧密码 old-pw"));
    EXPECT_TRUE(ok);
    QString changed = earlier;
    changed[30] = changed[30] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    EXPECT_TRUE(box.open(changed, &ok).isEmpty());
    EXPECT_FALSE(ok);
}

TEST(OvConnectionPasswordsTest, EarlierSealedTextsAreSealedAgainOnTheNextWrite)
{
    QTemporaryDir dir;
    const QString keyFile = dir.filePath(QStringLiteral("connection.key"));
    QFile key(keyFile);
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write(QByteArray(32, 'k'));
    key.close();
    OvConfiger config(OvConfigLocations::underRoot(dir.path()));
    config.loadConfig();
    const QString earlier = QStringLiteral("ovs1:AAECAwQFBgcICQoLDA0OD+EdzukI9McJNbbJwcK4pRT0QIrZ05pb3yZr4dvfn+f4");
    config.setConfigValue(QString::fromLatin1(OvSealedConnectionPasswords::settingKey()),
                          QVariantMap{{QStringLiteral("peer-old"), earlier}});
    OvSealedConnectionPasswords store(config, keyFile);
    EXPECT_EQ(store.password(QStringLiteral("peer-old")), QStringLiteral("旧密码 old-pw"));
    ASSERT_TRUE(store.setPassword(QStringLiteral("peer-new"), QStringLiteral("new-pw")));
    const QVariantMap table = config.value(QString::fromLatin1(OvSealedConnectionPasswords::settingKey())).toMap();
    EXPECT_TRUE(table.value(QStringLiteral("peer-old")).toString().startsWith(QStringLiteral("ovs2:")));
    EXPECT_TRUE(table.value(QStringLiteral("peer-new")).toString().startsWith(QStringLiteral("ovs2:")));
    EXPECT_EQ(store.password(QStringLiteral("peer-old")), QStringLiteral("旧密码 old-pw"));
    EXPECT_EQ(store.password(QStringLiteral("peer-new")), QStringLiteral("new-pw"));
}

TEST(OvConnectionPasswordsTest, KeyFileOfTheWrongSizeIsAnErrorForTheCallerAndTheLog)
{
    for (const int size : {0, 5, 31, 33, 4096}) {
        QTemporaryDir dir;
        const QString keyFile = dir.filePath(QStringLiteral("connection.key"));
        QFile key(keyFile);
        ASSERT_TRUE(key.open(QIODevice::WriteOnly));
        key.write(QByteArray(size, 'k'));
        key.close();
        OvConfiger config(OvConfigLocations::underRoot(dir.path()));
        config.loadConfig();
        OvTest::LogCapture log;
        OvSealedConnectionPasswords store(config, keyFile);
        EXPECT_FALSE(store.setPassword(QStringLiteral("peer-1"), QStringLiteral("pw"))) << size;
        EXPECT_FALSE(config.value(QString::fromLatin1(OvSealedConnectionPasswords::settingKey()))
                         .toMap()
                         .contains(QStringLiteral("peer-1")))
            << "nothing, not an empty sealed text, is stored; size " << size;
        EXPECT_FALSE(log.linesContaining(QStringLiteral("not stored for peer-1")).isEmpty()) << size;
        EXPECT_FALSE(log.linesContaining(keyFile).isEmpty()) << "the log names the key file; size " << size;
        QFile kept(keyFile);
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        EXPECT_EQ(kept.size(), size) << "a damaged key file is left for the user to look at";
    }
}

TEST(OvDeviceSelectionPasswordTest, ARefusedWriteShowsTheKeptPassword)
{
    MemoryPasswords store;
    store.table[QStringLiteral("peer-1")] = QStringLiteral("old");
    store.refuse = true;
    OvDeviceSelectionWidget_Password cell(0, QStringLiteral("peer-1"), nullptr, &store);
    QSignalSpy finished(&cell, &OvDeviceSelectionWidget_Password::sigEditFinished);
    cell.editButton()->click();
    cell.lineEdit()->setText(QStringLiteral("new"));
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(cell.lineEdit(), &out);
    EXPECT_EQ(cell.lineEdit()->text(), QStringLiteral("old"));
    EXPECT_EQ(finished.count(), 0);
}

TEST(OvMaskWindgetTest, TransparentCoverWithPicture)
{
    QWidget host;
    auto *mask = new OvMaskWindget(&host);
    EXPECT_FALSE(mask->pixmap(Qt::ReturnByValue).isNull());
    host.show();
    mask->show();
    EXPECT_TRUE(mask->isVisible());
    QMetaObject::invokeMethod(mask, "hide");
    EXPECT_FALSE(mask->isVisible());
}
