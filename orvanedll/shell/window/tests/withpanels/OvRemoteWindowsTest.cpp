// The window's status panel window and performance tool hold the remote
// management's own windows once that area is linked: the menu opens them,
// not a placeholder.
#include "shell/window/OrvaneWindow.h"

#include "dialogs/OvFrameDialog.h"
#include "remote/panels/OvNetwrokStatusPanel.h"
#include "remote/panels/OvPerformanceTool.h"

#include <QDockWidget>

#include <gtest/gtest.h>

TEST(OvRemoteWindows, TheMenuOpensTheStatusPanelAndThePerformanceTool)
{
    OrvaneWindow window;
    EXPECT_TRUE(OrvaneWindow::isMenuCommandAvailable(2384));
    window.execMenuCommand(2384);
    OvFrameDialog *status = window.statusPanelDialog();
    ASSERT_NE(status, nullptr);
    EXPECT_NE(qobject_cast<OvNetwrokStatusPanel *>(status->centralContent()), nullptr);

    window.execMenuCommand(1857);
    QDockWidget *dock = window.performanceDock();
    ASSERT_NE(dock, nullptr);
    EXPECT_NE(qobject_cast<OvPerformanceTool *>(dock->widget()), nullptr);
    dock->close();
    window.hideStatusPanel();
}
