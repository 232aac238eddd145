#pragma once
// The media names the main library builds and what the reader makes of them:
// "NDI:<source>[, <address>]", "DEVICE:video=<v>[:audio=<a>],<options>",
// "DECKLINK:<device>,<options>", network URLs and plain paths. Pure text
// work, so every rule can be checked without a device or a network.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

using NameOptions = std::vector<std::pair<std::string, std::string>>;

// The text before the first ':' of a name, compared exactly.
enum class MediaNamePrefix { Other, Ndi, Decklink, Device };
MediaNamePrefix mediaNamePrefix(const std::string& name);
// The text with its ASCII letters in lower case.
std::string asciiLower(std::string text);

// Longest name (in UTF-8 bytes) the reader hands to FFmpeg.
constexpr size_t kMaxMediaNameBytes = 1023;

struct NdiName {
    std::string handedName;  // everything after "NDI:"
    std::string sourceName;  // set only when the name holds a ','
    std::string address;
};
// False when the name lacks "NDI:" or a part does not fit kMaxMediaNameBytes.
bool parseNdiName(const std::string& name, NdiName* parsed);

struct CaptureName {
    std::string deviceString;  // what the name selects, rebuilt for DEVICE names
    std::string videoDevice;   // DEVICE: the name after "video=" (':' turned into '_')
    std::string audioDevice;   // DEVICE: the name after "audio="
    NameOptions options;       // only those with a value
};
// False when the name lacks its prefix.
bool parseDecklinkName(const std::string& name, CaptureName* parsed);
bool parseDeviceName(const std::string& name, CaptureName* parsed);

// How the reader opens a name: options for FFmpeg and the time-out of
// blocking calls (the protocols come from the name's route, MediaOpenRoute).
struct ReaderOpenPlan {
    NameOptions options;
    int timeoutSeconds = 5;
    bool timeoutDuringOpen = false;
    bool nonBlocking = false;
};
ReaderOpenPlan readerOpenPlan(const std::string& utf8Name, MediaNamePrefix prefix);

// The scheme of "<scheme>://..." in lower case; empty for paths and prefixes.
std::string urlScheme(const std::string& name);

// The source kind the stream player reports for a name (1 live device,
// 2 local file, 3 live stream, 4 network file). Schemes compare without case.
int32_t sourceKindOfName(const std::string& name, int64_t durationMs);
