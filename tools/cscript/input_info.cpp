// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/input_info.h"

#include <charconv>
#include <cmath>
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

// ffprobe printing the given entries of the first video stream of input, one key=value a line;
// "file:" keeps a name with a colon from being read as a protocol.
std::vector<std::string> videoProbeArguments(const std::string& entries, const std::string& input) {
    return {"ffprobe",         "-v",  "error",
            "-select_streams", "v:0", "-show_entries",
            entries,           "-of", "default=noprint_wrappers=1",
            "file:" + input};
}

}  // namespace

std::vector<std::string> streamProbeArguments(const std::string& input) {
    return videoProbeArguments("stream=width,height,avg_frame_rate,r_frame_rate:format=duration",
                               input);
}

std::vector<std::string> packetScanArguments(const std::string& input) {
    return videoProbeArguments("stream=avg_frame_rate,r_frame_rate:packet=pts_time:format=duration",
                               input);
}

InputInfo parseStreamProbe(const std::string& output) {
    InputInfo info;
    FrameRates rates;
    forEachEntry(output, [&](std::string_view key, std::string_view value) {
        if (rates.take(key, value)) return;
        if (key == "width")
            info.width = toPixels(value);
        else if (key == "height")
            info.height = toPixels(value);
        else if (key == "duration" && !toDouble(value, info.duration))
            info.duration = 0;
    });
    if (info.width <= 0 || info.height <= 0)
        throw EncoderError(ExitCode::BadInput, "the input has no video stream");
    info.frameRate = rates.rate();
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
