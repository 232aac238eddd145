#include "sources/MediaNameGrammar.h"

#include <algorithm>
#include <cctype>

std::string asciiLower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

namespace {
bool containsNoCase(const std::string& text, const char* part)
{
    return asciiLower(text).find(part) != std::string::npos;
}

std::string trimmed(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

int hexValue(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
}

// "%XX" read back as the byte it stands for.
std::string percentDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && isHexDigit(text[i + 1]) && isHexDigit(text[i + 2])) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// The value after "key=" at its first place in the name: the longest run of
// letters, digits and commas (and '*' where allowed), where "%XX" stands for
// a byte the option text could not hold as it is ("&", "=", "%").
std::string optionValue(const std::string& name, const std::string& key, bool allowStar)
{
    const size_t at = name.find(key + "=");
    if (at == std::string::npos)
        return {};
    size_t end = at + key.size() + 1;
    const size_t begin = end;
    while (end < name.size()) {
        const unsigned char c = static_cast<unsigned char>(name[end]);
        if (c == '%' && end + 2 < name.size() && isHexDigit(name[end + 1]) && isHexDigit(name[end + 2])) {
            end += 3;
            continue;
        }
        if (!(std::isalnum(c) || c == ',' || (allowStar && c == '*')))
            break;
        ++end;
    }
    return percentDecoded(name.substr(begin, end - begin));
}

void addOption(NameOptions* options, const char* key, const std::string& value)
{
    if (!value.empty())
        options->emplace_back(key, value);
}

// "<PREFIX>:(.*)," as a greedy search: the text between the prefix and the last
// ','. False when there is no ',' behind the prefix.
bool commaForm(const std::string& name, const std::string& prefix, std::string* body)
{
    const size_t at = name.find(prefix);
    if (at == std::string::npos)
        return false;
    const size_t start = at + prefix.size();
    const size_t comma = name.rfind(',');
    if (comma == std::string::npos || comma < start)
        return false;
    *body = name.substr(start, comma - start);
    return true;
}

std::string colonsToUnderscores(std::string text)
{
    std::replace(text.begin(), text.end(), ':', '_');
    return text;
}
} // namespace

MediaNamePrefix mediaNamePrefix(const std::string& name)
{
    const size_t colon = name.find(':');
    if (colon == std::string::npos)
        return MediaNamePrefix::Other;
    const std::string prefix = name.substr(0, colon);
    if (prefix == "NDI")
        return MediaNamePrefix::Ndi;
    if (prefix == "DECKLINK")
        return MediaNamePrefix::Decklink;
    if (prefix == "DEVICE")
        return MediaNamePrefix::Device;
    return MediaNamePrefix::Other;
}

bool parseNdiName(const std::string& name, NdiName* parsed)
{
    static const std::string kPrefix = "NDI:";
    const size_t at = name.find(kPrefix);
    if (at == std::string::npos)
        return false;
    *parsed = NdiName();
    parsed->handedName = name.substr(at + kPrefix.size());
    const size_t comma = parsed->handedName.rfind(',');
    if (comma != std::string::npos) {
        parsed->sourceName = trimmed(parsed->handedName.substr(0, comma));
        parsed->address = trimmed(parsed->handedName.substr(comma + 1));
    }
    return parsed->handedName.size() <= kMaxMediaNameBytes && parsed->sourceName.size() <= kMaxMediaNameBytes
        && parsed->address.size() <= kMaxMediaNameBytes;
}

bool parseDecklinkName(const std::string& name, CaptureName* parsed)
{
    static const std::string kPrefix = "DECKLINK:";
    const size_t at = name.find(kPrefix);
    if (at == std::string::npos)
        return false;
    *parsed = CaptureName();
    if (!commaForm(name, kPrefix, &parsed->deviceString)) {
        parsed->deviceString = name.substr(at + kPrefix.size());
        return true;
    }
    for (const char* key : {"format_code", "video_input", "raw_format", "audio_input"})
        addOption(&parsed->options, key, optionValue(name, key, false));
    return true;
}

bool parseDeviceName(const std::string& name, CaptureName* parsed)
{
    static const std::string kPrefix = "DEVICE:";
    const size_t at = name.find(kPrefix);
    if (at == std::string::npos)
        return false;
    *parsed = CaptureName();
    const bool withOptions = commaForm(name, kPrefix, &parsed->deviceString);
    if (!withOptions)
        parsed->deviceString = name.substr(at + kPrefix.size());
    else {
        addOption(&parsed->options, "video_size", optionValue(name, "video_size", true));
        addOption(&parsed->options, "pixel_format", optionValue(name, "pixel_format", false));
        addOption(&parsed->options, "framerate", optionValue(name, "framerate", false));
    }

    const std::string& device = parsed->deviceString;
    const size_t video = device.find("video=");
    if (video != std::string::npos) {
        const std::string part = device.substr(video + 6);
        const size_t audio = part.rfind(":audio=");
        parsed->videoDevice = audio == std::string::npos ? part : part.substr(0, audio);
        if (audio != std::string::npos)
            parsed->audioDevice = part.substr(audio + 7);
        if (withOptions) {
            parsed->videoDevice = colonsToUnderscores(parsed->videoDevice);
            parsed->audioDevice = colonsToUnderscores(parsed->audioDevice);
            parsed->deviceString = "video=" + parsed->videoDevice;
            if (audio != std::string::npos)
                parsed->deviceString += ":audio=" + parsed->audioDevice;
        }
    } else if (device.rfind("audio=", 0) == 0) {
        parsed->audioDevice = device.substr(6);
    }
    return true;
}

std::string urlScheme(const std::string& name)
{
    const size_t separator = name.find("://");
    if (separator == std::string::npos || separator == 0)
        return {};
    const std::string scheme = name.substr(0, separator);
    const bool valid = std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '+' || c == '-' || c == '.';
    });
    return valid ? asciiLower(scheme) : std::string();
}

ReaderOpenPlan readerOpenPlan(const std::string& utf8Name, MediaNamePrefix prefix)
{
    ReaderOpenPlan plan;
    const std::string lowered = asciiLower(utf8Name.substr(0, 8));
    auto startsWith = [&](const char* text) { return lowered.rfind(text, 0) == 0; };

    if (startsWith("rtsp:")) {
        plan.options = {{"timeout", "3000000"}};
        plan.timeoutSeconds = 10;
        plan.timeoutDuringOpen = true;
    } else if (startsWith("rtmp:") || startsWith("rtmps:") || startsWith("rtp:") || startsWith("tcp:")
               || startsWith("udp:")) {
        plan.options = {{"rw_timeout", "10000000"}};
        plan.timeoutSeconds = 10;
        plan.timeoutDuringOpen = true;
    } else if (startsWith("http:") || startsWith("https:")) {
        plan.options = {{"timeout", "10000000"}, {"rw_timeout", "10000000"}, {"fpsprobesize", "0"}};
        plan.timeoutSeconds = 10;
        plan.timeoutDuringOpen = true;
    } else if (prefix == MediaNamePrefix::Device) {
        plan.options = {{"rw_timeout", "10000000"}};
        plan.nonBlocking = true;
        plan.timeoutSeconds = 1;
        plan.timeoutDuringOpen = true;
    } else if (prefix == MediaNamePrefix::Decklink || prefix == MediaNamePrefix::Ndi) {
        plan.timeoutSeconds = 10;
        plan.timeoutDuringOpen = true;
    } else {
        // Local files too: a slow or stalled disk must not hold the opener.
        plan.options = {{"rw_timeout", "3000000"}};
        plan.timeoutDuringOpen = true;
    }
    plan.options.emplace_back("scan_all_pmts", "1");
    plan.options.emplace_back("ignore_editlist", "1");
    return plan;
}

int32_t sourceKindOfName(const std::string& name, int64_t durationMs)
{
    for (const char* live : {"rtsp://", "rtmp://", "rtp://", "udp://", "tcp://"})
        if (containsNoCase(name, live))
            return 3;
    if (containsNoCase(name, "http://") || containsNoCase(name, "https://")) {
        // A query does not change what the address names.
        const std::string path = asciiLower(name.substr(0, name.find('?')));
        const bool playList = path.size() >= 5 && path.compare(path.size() - 5, 5, ".m3u8") == 0;
        return playList && durationMs == 0 ? 3 : 4;
    }
    if (name.find("NDI:") != std::string::npos)
        return 3;
    if (name.find("DEVICE:") != std::string::npos || name.find("DECKLINK:") != std::string::npos)
        return 1;
    return 2;
}
