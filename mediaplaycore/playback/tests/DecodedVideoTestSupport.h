#pragma once
// Shared by the tests that drive the stream player and the video render by
// hand, below a file item: a clip opened by the player on a renderer, shown
// through a video render on one render item, both playing. Closing follows
// the file item's order: the render, then the player, then the item.
#include "engine/CRenderItem.h"
#include "playback/CVideoRender.h"
#include "sources/FFPlayer.h"

#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace FileTest {

class DecodedVideo {
public:
    DecodedVideo() = default;
    DecodedVideo(const DecodedVideo&) = delete;
    DecodedVideo& operator=(const DecodedVideo&) = delete;
    ~DecodedVideo() { close(); }

    // Opens the clip as a file item does (the player knows the renderer, so
    // it can hand on textures the renderer draws as they are) and plays it.
    ::testing::AssertionResult open(const std::shared_ptr<IVideoRender>& renderer, const QString& clip)
    {
        m_item = new CRenderItem(renderer);
        m_player = new FFPlayer();
        m_player->SetRenderer(renderer);
        if (!m_player->Open(clip.toStdWString().c_str()))
            return ::testing::AssertionFailure() << "the player does not open " << clip.toStdString();
        int32_t format = -1, width = 0, height = 0;
        float aspect = 0;
        if (!m_player->GetVideoFormat(&format, &width, &height, &aspect))
            return ::testing::AssertionFailure() << "no video format for " << clip.toStdString();
        m_video = std::make_unique<CVideoRender>();
        m_video->SetName(clip.toStdWString().c_str());
        m_video->SetSourceKind(m_player->GetSourceKind());
        m_video->SetDecodeQueue(m_player->GetVideoQueue());
        m_video->SetRenderer(renderer);
        m_video->SetItem(m_item);
        if (!m_video->Open(width, height, format))
            return ::testing::AssertionFailure() << "the video render does not open " << format;
        m_player->Play();
        m_video->Play();
        return ::testing::AssertionSuccess();
    }

    FFPlayer& player() { return *m_player; }
    CQueue* queue() { return m_player->GetVideoQueue(); }
    CVideoRender& video() { return *m_video; }

    void close()
    {
        if (m_video) {
            m_video->Close();
            m_video.reset();
        }
        if (m_player) {
            m_player->Close();
            m_player->Release();
            m_player = nullptr;
        }
        if (m_item) {
            m_item->Release();
            m_item = nullptr;
        }
    }

private:
    FFPlayer* m_player = nullptr;
    CRenderItem* m_item = nullptr;
    std::unique_ptr<CVideoRender> m_video;
};

}  // namespace FileTest
