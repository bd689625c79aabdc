// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/input_info.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <string_view>

#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

constexpr double kReorderTolerance = 1.0;
constexpr double kGapThreshold = 10.0;

// from_chars also reads "nan" and "inf", which are no time or rate: one such packet time would
// make the whole duration NaN.
bool toDouble(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && std::isfinite(value);
}

// "30000/1001" or "25"; "0/0" is unknown.
double toRate(std::string_view text) {
    const std::size_t slash = text.find('/');
    double numerator = 0;
    double denominator = 1;
    if (!toDouble(text.substr(0, slash), numerator)) return 0;
    if (slash != std::string_view::npos && !toDouble(text.substr(slash + 1), denominator)) return 0;
    return denominator > 0 ? numerator / denominator : 0;
}

int toPixels(std::string_view text) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && stop == text.data() + text.size() ? value : 0;
}

std::string_view trimmed(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Calls take(key, value) for each key=value line.
template <typename Take>
void forEachEntry(const std::string& output, Take take) {
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const std::string_view entry = trimmed(line);
        const std::size_t equals = entry.find('=');
        if (equals != std::string_view::npos)
            take(entry.substr(0, equals), entry.substr(equals + 1));
    }
}

// Sums the spans of the parts of a packet time line.
class PartSum {
public:
    void add(double time) {
        if (m_partCount == 0 || time < m_last - kReorderTolerance ||
            time > m_last + kGapThreshold) {
            closePart();
            m_first = m_last = time;
            ++m_partCount;
            return;
        }
        if (time < m_first) m_first = time;
        if (time > m_last) m_last = time;
    }

    // The sum, each part counting one frame more than its first to last time.
    double total(double frameRate) {
        closePart();
        const double frame = frameRate > 0 ? 1.0 / frameRate : 0;
        return m_closed + frame * m_partCount;
    }

    [[nodiscard]] bool empty() const { return m_partCount == 0; }

private:
    void closePart() {
        if (m_partCount > 0) m_closed += m_last - m_first;
        m_first = m_last = 0;
    }

    double m_first = 0;
    double m_last = 0;
    double m_closed = 0;
    int m_partCount = 0;
};

// The stream's two frame rates; the average one is the true rate where ffprobe knows it.
class FrameRates {
public:
    // Takes the entry when it is one of the rates.
    bool take(std::string_view key, std::string_view value) {
        if (key == "avg_frame_rate") {
            m_average = toRate(value);
        } else if (key == "r_frame_rate") {
            m_base = toRate(value);
        } else {
            return false;
        }
        return true;
    }

    [[nodiscard]] double rate() const { return m_average > 0 ? m_average : m_base; }

private:
    double m_average = 0;
    double m_base = 0;
};

// ffprobe printing the given entries of the first video stream of url, one key=value a line.
std::vector<std::string> videoProbeArguments(const std::string& entries, const std::string& url) {
    return {"ffprobe",
            "-v",
            "error",
            "-select_streams",
            "v:0",
            "-show_entries",
            entries,
            "-of",
            "default=noprint_wrappers=1",
            url};
}

// ffmpeg's field orders: "tt" and "tb" show the top field first, "bb" and "bt" the bottom one.
FieldOrder toFieldOrder(std::string_view text) {
    if (text == "tt" || text == "tb") return FieldOrder::TopFirst;
    if (text == "bb" || text == "bt") return FieldOrder::BottomFirst;
    return FieldOrder::Progressive;
}

// The entries of one [STREAM] section, taken as its codec type is known.
struct StreamSection {
    std::string type;
    std::string codec;
    int width = 0;
    int height = 0;
    FrameRates rates;
    FieldOrder fieldOrder = FieldOrder::Progressive;

    void take(std::string_view key, std::string_view value) {
        if (rates.take(key, value)) return;
        if (key == "codec_type")
            type = value;
        else if (key == "codec_name")
            codec = value;
        else if (key == "width")
            width = toPixels(value);
        else if (key == "height")
            height = toPixels(value);
        else if (key == "field_order")
            fieldOrder = toFieldOrder(value);
    }

    void into(InputInfo& info) const {
        if (type == "video" && info.width <= 0) {
            info.width = width;
            info.height = height;
            info.frameRate = rates.rate();
            info.fieldOrder = fieldOrder;
        } else if (type == "audio" && !info.hasAudio) {
            info.hasAudio = true;
            info.audioCodec = codec;
        }
    }
};

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The bytes of ffprobe's first hex dump line ("00000000: fffd a480 ...  ....").
std::vector<int> firstDumpBytes(const std::string& output) {
    std::vector<int> bytes;
    const std::size_t line = output.find("00000000: ");
    if (line == std::string::npos) return bytes;
    const std::string_view rest = std::string_view(output).substr(line + 10, 40);
    for (std::size_t at = 0; at + 1 < rest.size() && bytes.size() < 4; ++at) {
        if (rest[at] == ' ') continue;
        const int high = hexValue(rest[at]);
        const int low = hexValue(rest[at + 1]);
        if (high < 0 || low < 0) break;
        bytes.push_back(high * 16 + low);
        ++at;
    }
    return bytes;
}

}  // namespace

std::vector<std::string> streamProbeArguments(const std::string& url) {
    return {"ffprobe",
            "-v",
            "error",
            "-show_entries",
            "stream=codec_type,codec_name,width,height,avg_frame_rate,r_frame_rate,field_order:"
            "format=duration",
            "-of",
            "default",
            url};
}

std::vector<std::string> packetScanArguments(const std::string& url) {
    return videoProbeArguments("stream=avg_frame_rate,r_frame_rate:packet=pts_time:format=duration",
                               url);
}

std::vector<std::string> audioHeaderArguments(const std::string& url) {
    return {"ffprobe",
            "-v",
            "error",
            "-select_streams",
            "a:0",
            "-show_entries",
            "packet=data",
            "-show_data",
            "-read_intervals",
            "%+#1",
            "-of",
            "default=noprint_wrappers=1",
            url};
}

bool isDualChannel(const std::string& output) {
    const std::vector<int> header = firstDumpBytes(output);
    // Sync (11 bits set), then the mode in the top two bits of the fourth byte: 2 is dual channel.
    return header.size() == 4 && header[0] == 0xFF && (header[1] & 0xE0) == 0xE0 &&
           ((header[3] >> 6) & 3) == 2;
}

InputInfo parseStreamProbe(const std::string& output) {
    InputInfo info;
    std::optional<StreamSection> stream;
    std::istringstream lines(output);
    for (std::string text; std::getline(lines, text);) {
        const std::string_view line = trimmed(text);
        if (line == "[STREAM]") {
            stream.emplace();
        } else if (line == "[/STREAM]") {
            if (stream) stream->into(info);
            stream.reset();
        } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
            const std::string_view key = line.substr(0, equals);
            const std::string_view value = line.substr(equals + 1);
            if (stream)
                stream->take(key, value);
            else if (key == "duration" && !toDouble(value, info.duration))
                info.duration = 0;
        }
    }
    if (info.width <= 0 || info.height <= 0)
        throw EncoderError(ExitCode::BadInput, "the input has no video stream");
    return info;
}

double scannedDuration(const std::string& output) {
    PartSum parts;
    FrameRates rates;
    double containerDuration = 0;
    forEachEntry(output, [&](std::string_view key, std::string_view value) {
        if (rates.take(key, value)) return;
        double time = 0;
        if (key == "pts_time" && toDouble(value, time))
            parts.add(time);
        else if (key == "duration" && !toDouble(value, containerDuration))
            containerDuration = 0;
    });
    if (parts.empty()) return containerDuration;
    return parts.total(rates.rate());
}

}  // namespace tolvane::cscript
