#pragma once
// The settings of an encoding output: what it shows, how it encodes and where
// it sends. Setters write a pending copy; Start and the output's thread take
// it over.
#include "interfaces/IOrvaneMedia.h"
#include "interfaces/IOrvaneRenderObject.h"
#include "interfaces/PlayerTypes.h"

#include <array>
#include <cstdint>
#include <string>

struct OutputParams {
    static constexpr int kMaxInputs = 32;
    static constexpr int32_t kNoAudio = -2;  // device indices below -1 encode no sound
    // Audio bit rates are in units of 1,024 bit/s, like the video's: 128
    // (131,072 bit/s) unless set; rates outside 8..512 are refused.
    static constexpr int32_t kDefaultAudioBitRate = 128;
    static constexpr int32_t kMinAudioBitRate = 8;
    static constexpr int32_t kMaxAudioBitRate = 512;
    static constexpr int32_t kMaxSize = 15360;

    std::array<IOrvaneRenderObject*, kMaxInputs> videoInputs{};  // each referenced
    std::array<PointRect, kMaxInputs> placements{};
    int32_t videoInputCount = 0;
    int32_t audioDevice = -1;
    IOrvaneMedia* referenceFile = nullptr;  // referenced
    IOrvaneMedia* audioInput = nullptr;     // referenced
    int32_t videoCodec = 0;
    int32_t width = 0;
    int32_t height = 0;
    double frameRate = 0;
    int32_t videoBitRate = 0;  // units of 1,024 bit/s
    int32_t quality = 0;
    int32_t audioValue = 0;
    int32_t channels = 2;
    int32_t bitsPerSample = 16;
    int32_t sampleRate = 48000;
    int32_t audioBitRate = kDefaultAudioBitRate;  // units of 1,024 bit/s
    int32_t audioCodec = 86018;
    std::string url;
    std::string muxFormat;
    int32_t encodeDuration = -1;
    bool listen = false;

    // Takes a reference on every object the record holds, or drops them.
    void AddRefs();
    void ReleaseRefs();
};
