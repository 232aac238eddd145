// The title bar beside the media library panel on a real library and the
// real message bus.
#include "shell/window/OvCaptionWidget.h"

#include "ui/medialibrary/OvMediaLibWidget.h"
#include "ui/medialibrary/tests/MediaLibraryWidgetsTestSupport.h"

namespace {

struct CaptionMediaMenuTest : MediaLibraryWidgetsTest::LibraryTest
{
    OvMediaGroup *group(const QString &name, int type)
    {
        return manager.createGroup(createGuid(), name, type, nullptr, -1, false, true);
    }
};

} // namespace

// The title bar's Media menu asks about the library the panel shows: its add
// entries are open while a media library is shown and follow a switch to a
// play-list library, whose only add entry is the play list.
TEST_F(CaptionMediaMenuTest, TheMediaMenusAddEntriesFollowTheShownLibrary)
{
    OvCaptionWidget caption;
    OvMediaLibWidget panel;
    runPosted();
    EXPECT_TRUE(caption.isMenuItemEnabled(1362)) << "the panel shows its first library on its own";
    panel.onSwitchTab(media);
    EXPECT_TRUE(caption.isMenuItemEnabled(1362)) << "添加本地媒体";
    EXPECT_TRUE(caption.isMenuItemEnabled(1363));
    EXPECT_FALSE(caption.isMenuItemEnabled(1395));
    OvMediaGroup *lists = group(QStringLiteral("lists"), 2);
    ASSERT_NE(panel.getTabContainerWidget(lists), nullptr);
    panel.onSwitchTab(lists);
    EXPECT_FALSE(caption.isMenuItemEnabled(1362));
    EXPECT_TRUE(caption.isMenuItemEnabled(1395));
    manager.setCurrentLibrary(nullptr);
    EXPECT_FALSE(caption.isMenuItemEnabled(1362)) << "no library shown";
}
