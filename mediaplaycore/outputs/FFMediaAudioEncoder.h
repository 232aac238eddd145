#pragma once
// AAC or MP3 encoder behind an audio filter graph that turns whatever the
// mixer delivers into the encoder's own sample format, rate, layout and
// frame size. The graph is rebuilt when the input's format changes.
#include "outputs/FFMediaEncoder.h"

#include <string>

struct AVFilterGraph;
struct AVFilterContext;

class FFMediaAudioEncoder final : public FFMediaEncoder {
public:
    static constexpr int kCodecAac = 86018;
    static constexpr int kCodecMp3 = 86017;

    // AAC for kCodecAac, MP3 for anything else.
    explicit FFMediaAudioEncoder(int codecId);
    ~FFMediaAudioEncoder() override;

    void SetChannels(int channels);
    void SetSampleRate(int rate);
    int EncodeFrame(AVFrame* frame) override;
    // Samples per encoded frame the graph cuts the input into.
    int SinkFrameSize() const;

private:
    int buildGraph(const AVFrame* frame);
    void freeGraph();

    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_source = nullptr;
    AVFilterContext* m_sink = nullptr;
    AVFrame* m_output = nullptr;
    int m_inputRate = -1;
    int m_inputFormat = -1;
    int m_inputChannels = -1;
};
