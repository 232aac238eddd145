// The canvas view, thumbnail and web-page commands: the view object's
// truncation and fixed canvas, the commands of a host without an editor,
// the thumbnail's Base64 PNG, and which addresses a web page takes.
#include "RemoteCommandsFixture.h"

#include "remote/websocket/OvRemoteCanvasCommands.h"
#include "remote/websocket/OvRemoteCanvasView.h"
#include "remote/websocket/OvRemoteWebAddress.h"

#include "commands/OvContentArgReader.h"
#include "library/OvProjectImages.h"
#include "media/BrowserParams.h"
#include "media/E_MediaType.h"
#include "media/OvBrowserMediaItem.h"
#include "media/OvFileMediaItem.h"
#include "stage/OvPointRectGeometry.h"

#include "support/OvKeptProjectImages.h"
#include "support/OvRecordingStationNetwork.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace RemoteCanvasCommandsTest {

QJsonObject compactParse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

TEST(OvRemoteCanvasView, TheViewIsTruncatedAndTheCanvasAlwaysFull)
{
    const QJsonObject view = OvRemoteCanvasView::viewObject(OvPointRectGeometry::rectAt(120.9, 40.2, 24960.7, 14040.5));
    EXPECT_EQ(view, (QJsonObject{{QStringLiteral("cavasXOffset"), 120}, {QStringLiteral("cavasYOffset"), 40},
                                 {QStringLiteral("canvasViewWidth"), 24960}, {QStringLiteral("canvasViewHeight"), 14040},
                                 {QStringLiteral("canvasWidth"), 49920}, {QStringLiteral("canvasHeight"), 27904}}));
    // Neither a missing area nor a widget of another kind is an editor.
    QWidget plain;
    plain.resize(200, 100);
    EXPECT_EQ(OvRemoteCanvasView::editorOf(nullptr), nullptr);
    EXPECT_EQ(OvRemoteCanvasView::editorOf(&plain), nullptr);
    EXPECT_TRUE(OvRemoteCanvasView::viewObjectOf(&plain).isEmpty());
}

TEST(OvRemoteCanvasCommands, WithoutAnEditorTheCanvasCommandsAnswerAndDoNothing)
{
    const QJsonObject zoom{{QStringLiteral("params"), QJsonObject{{QStringLiteral("scaleAdd"), 1}}}};
    EXPECT_EQ(compactParse(OvRemoteCanvasCommands::canvasScaleChanged(zoom, nullptr, QStringLiteral("r"))),
              (QJsonObject{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_CanvasScaleChanged")},
                           {QStringLiteral("identificationID"), QStringLiteral("r")}, {QStringLiteral("code"), 1}}));
    const QJsonObject scroll{{QStringLiteral("params"), QJsonObject{{QStringLiteral("cavasXOffset"), 10}}}};
    EXPECT_EQ(compactParse(OvRemoteCanvasCommands::canvasViewArea(scroll, nullptr, QStringLiteral("r"))),
              (QJsonObject{{QStringLiteral("OrvaneMsg"), QStringLiteral("OrvaneMsg_UpdateViewCanvasInfo")},
                           {QStringLiteral("identificationID"), QStringLiteral("r")}, {QStringLiteral("code"), 1}}));
    const QJsonObject info = compactParse(OvRemoteCanvasCommands::getViewCanvasInfo(nullptr, QStringLiteral("r")));
    EXPECT_EQ(info.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_GetViewCanvasInfo"));
    EXPECT_EQ(info.value(QStringLiteral("code")), 1);
    EXPECT_FALSE(info.contains(QStringLiteral("data")));
}

struct AddressCase
{
    const char *address;
    bool loadable;
};

TEST(OvRemoteWebAddress, OnlyValidHttpAndHttpsAddressesAreLoadable)
{
    const AddressCase cases[] = {
        {"http://example.com/a", true}, {"https://example.com:8443/a?b=1#c", true}, {"HTTPS://Example.com", true},
        {"file:///etc/passwd", false},  {"javascript:alert(1)", false},             {"data:text/html,x", false},
        {"ftp://example.com/", false},  {"http://", false},                         {"example.com/page", false},
        {"http://exa mple.com/", false}, {"", false},
    };
    for (const AddressCase &row : cases)
        EXPECT_EQ(OvRemoteWebAddress::isLoadable(QLatin1String(row.address)), row.loadable) << row.address;
}

struct PageCase
{
    const char *present;
    const char *asked;
    bool same;
};

TEST(OvRemoteWebAddress, AnAddressIsUnchangedWhenOnlyItsSchemeOrEncodingDiffers)
{
    const PageCase cases[] = {
        {"https://a.com/x", "http://a.com/x", true},
        {"http://a.com/a b", "http://a.com/a%20b", true},
        {"http://a.com/x?q=1#f", "https://a.com/x?q=1#f", true},
        {"http://a.com/http-x", "http://a.com/-x", false},
        {"http://a.com/x", "http://b.com/x", false},
        {"http://a.com/x", "http://a.com/y", false},
        {"http://a.com/x?q=1", "http://a.com/x?q=2", false},
        {"http://a.com/x#one", "http://a.com/x#two", false},
        {"http://a.com:8080/x", "http://a.com/x", false},
        {"https://a.com:443/x", "https://a.com/x", true},
    };
    for (const PageCase &row : cases)
        EXPECT_EQ(OvRemoteWebAddress::isSamePage(QLatin1String(row.present), QLatin1String(row.asked)), row.same)
            << row.present << " / " << row.asked;
}

class CanvasCommandsTest : public RemoteCommandsTest
{
protected:
    OvBrowserMediaItem *webPage(const QString &address)
    {
        BrowserParams params;
        params.addresses = QStringList{address};
        params.currentAddress = address;
        page = std::make_unique<OvBrowserMediaItem>(createGuid(), params);
        return page.get();
    }
    QJsonObject setUrl(const QString &itemId, const QString &url)
    {
        return parsed(OvRemoteCanvasCommands::setBrowserUrl(
            request({{QStringLiteral("id"), itemId}, {QStringLiteral("url"), url}}), QStringLiteral("req-7")));
    }
    std::unique_ptr<OvBrowserMediaItem> page;
};

TEST_F(CanvasCommandsTest, AWebPageTakesANewHttpAddressButNotAnotherSchemeOrAFile)
{
    // The command runs here and goes to the peers: what they are sent is
    // what ran.
    OvRecordingStationNetwork network;
    const auto setUrlsSent = [&] {
        QStringList urls;
        for (const auto &command : network.sent)
            if (command.typeId == 241)
                urls << OvContentArgReader(command.pack, 1).text();
        return urls;
    };
    OvBrowserMediaItem *item = webPage(QStringLiteral("https://example.com/show"));
    ASSERT_EQ(item->path(), QStringLiteral("https://example.com/show"));
    EXPECT_EQ(setUrl(item->safeId(), QStringLiteral("http://example.com/show")).value(QStringLiteral("code")), 1);
    setUrl(item->safeId(), QStringLiteral("file:///etc/passwd"));
    setUrl(item->safeId(), QStringLiteral("javascript:alert(1)"));
    EXPECT_TRUE(setUrlsSent().isEmpty()) << qPrintable(setUrlsSent().join(' '));
    EXPECT_EQ(setUrl(item->safeId(), QStringLiteral("https://example.com/next")).value(QStringLiteral("OrvaneMsg")),
              QStringLiteral("OrvaneMsg_SetBrowserUrl"));
    EXPECT_EQ(setUrlsSent(), QStringList{QStringLiteral("https://example.com/next")});
    // An id of no web page: nothing, and still 1.
    EXPECT_EQ(setUrl(createGuid(), QStringLiteral("https://example.com/other")).value(QStringLiteral("code")), 1);
    EXPECT_EQ(setUrlsSent().size(), 1);
}

TEST_F(CanvasCommandsTest, AThumbnailIsBase64PngAtItsOwnSizeAndCodeIsAlwaysZero)
{
    auto item = std::make_shared<OvFileMediaItem>(MT_Picture, createGuid(), QStringLiteral("/none/a.png"));
    ASSERT_TRUE(library.addItem(library.groupOfType(OvMediaLibraryManager::mediaGroupType), item));
    QImage picture(48, 27, QImage::Format_RGB32);
    picture.fill(Qt::green);
    item->setThumbnail(QPixmap::fromImage(picture), false);
    const auto thumbnail = [&](const QString &id) {
        return parsed(OvRemoteCanvasCommands::getThumbnail(request({{QStringLiteral("id"), id}}), QStringLiteral("req-7")));
    };
    const QJsonObject reply = thumbnail(item->safeId());
    EXPECT_EQ(reply.value(QStringLiteral("OrvaneMsg")), QStringLiteral("OrvaneMsg_GetThumbnailImage"));
    EXPECT_EQ(reply.value(QStringLiteral("code")), 0);
    const QJsonObject data = reply.value(QStringLiteral("data")).toObject();
    EXPECT_EQ(data.value(QStringLiteral("id")), item->safeId());
    const QByteArray png = QByteArray::fromBase64(data.value(QStringLiteral("image")).toString().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n"));
    EXPECT_EQ(QImage::fromData(png, "PNG").size(), QSize(48, 27));

    const QJsonObject unknown = thumbnail(createGuid());
    EXPECT_EQ(unknown.value(QStringLiteral("code")), 0);
    EXPECT_FALSE(unknown.contains(QStringLiteral("data")));

    // A pre-plan's picture is the project's; without one only the id is sent.
    OvKeptProjectImages images;
    OvPrePlanMediaItem *cue = prePlan(QStringLiteral("cue"), first);
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(thumbnail(cue->safeId()).value(QStringLiteral("data")).toObject(),
              (QJsonObject{{QStringLiteral("id"), cue->safeId()}}));
    images.kept.insert(cue->safeId(), QPixmap::fromImage(picture));
    EXPECT_TRUE(thumbnail(cue->safeId()).value(QStringLiteral("data")).toObject().contains(QStringLiteral("image")));
}

} // namespace RemoteCanvasCommandsTest
