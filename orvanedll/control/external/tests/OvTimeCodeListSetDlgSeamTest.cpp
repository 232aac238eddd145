// The time-code panel finds the sequence dialog's body by its class name
// among the shell's extensions when no maker is installed, and hands it the
// stored name of the sequence being edited.
#include "control/external/OvTimeCodeListSetDlgSeam.h"

#include "shell/OvShellExtensions.h"

#include "dialogs/OvDialogContentBase.h"

#include <QAction>

#include <gtest/gtest.h>

namespace TimeCodeListSetDlgSeamTest {

class RegisteredSequenceBody : public OvDialogContentBase
{
    Q_OBJECT
public:
    QString previousName = QStringLiteral("<unset>");
public Q_SLOTS:
    void setPreviousName(const QString &name) { previousName = name; }
};

TEST(TimeCodeListSetDlgSeam, ABodyRegisteredByClassNameOpensWithTheStoredName)
{
    OvTimeCodeListSetDlgSeam::install({});
    QAction entry(QStringLiteral("编辑序列..."), nullptr);
    OvTimeCodeListSetDlgSeam::enableEntry(&entry);
    EXPECT_FALSE(entry.isEnabled());

    OvShellExtensions::shared().registerContent(QStringLiteral("OvTimeCodeListSetDlg"),
                                                [](QWidget *) { return new RegisteredSequenceBody; });
    OvTimeCodeListSetDlgSeam::enableEntry(&entry);
    EXPECT_TRUE(entry.isEnabled());
    EXPECT_FALSE(entry.toolTip().contains(QStringLiteral("OvTimeCodeListSetDlg")));
    std::unique_ptr<OvDialogContentBase> body(OvTimeCodeListSetDlgSeam::create(QStringLiteral("Show")));
    auto *made = qobject_cast<RegisteredSequenceBody *>(body.get());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->previousName, QStringLiteral("Show"));
    OvShellExtensions::shared().unregisterContent(QStringLiteral("OvTimeCodeListSetDlg"));
    EXPECT_EQ(OvTimeCodeListSetDlgSeam::create(QString()), nullptr);
}

} // namespace TimeCodeListSetDlgSeamTest

#include "OvTimeCodeListSetDlgSeamTest.moc"
