// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <set>
#include <string_view>

#include "tools/cscript/argument_text.h"
#include "tools/cscript/encoder_error.h"
#include "tools/cscript/output_path.h"

namespace tolvane::cscript {
namespace {

// Parses the encoder's command line into an EncodeRequest and throws at the first fault it finds.
// Reader walks the arguments once from left to right; readOption matches a name and takes its
// values from the arguments that follow, through helpers that check form and range. Rules that
// involve more than one option wait for finish, because the options may come in any order. Faults
// found here go through fail, which throws, so a partly filled request is never returned.
[[noreturn]] void fail(const std::string& message) {
    throw EncoderError(ExitCode::BadCommandLine, message);
}

// Plain decimal digits with an optional minus sign; nothing else, not even blanks.
std::int64_t toNumber(const std::string& option, const std::string& text, std::int64_t low,
                      std::int64_t high) {
    // from_chars skips no blanks and takes no plus sign. It stops at the first character that does
    // not fit, so "12x" is caught by comparing stop with end. A number too large for 64 bits sets
    // error and is reported as not a number.
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        fail(option + ": '" + text + "' is not a number");
    if (value < low || value > high)
        fail(option + ": " + text + " is outside " + std::to_string(low) + ".." +
             std::to_string(high));
    return value;
}

// The cast loses nothing, since both bounds are ints and toNumber has already enforced them.
int toInt(const std::string& option, const std::string& text, int low, int high) {
    return static_cast<int>(toNumber(option, text, low, high));
}

// Upper limit for frame sizes and clip edges alike.
constexpr int kMaxPixels = 16384;

int toSampleRate(const std::string& kiloHertz) {
    struct Rate {
        const char* text;
        int hertz;
    };
    // The short names stand for exact rates, "22" for 22050 and "44" for 44100. The text must
    // match fully, so "44.1" or "044" is refused.
    static constexpr Rate kRates[] = {{"8", 8000},   {"11", 11025}, {"16", 16000}, {"22", 22050},
                                      {"32", 32000}, {"44", 44100}, {"48", 48000}};
    for (const Rate& rate : kRates)
        if (kiloHertz == rate.text) return rate.hertz;
    fail("-a_setting: sample rate '" + kiloHertz + "' is not one of 8, 11, 16, 22, 32, 44, 48");
}

AudioSetting toAudioSetting(const std::string& text) {
    const std::size_t first = text.find('_');
    // When the first underscore is missing, second becomes npos as well, so the test below covers
    // both cases and also refuses a third underscore.
    const std::size_t second = first == std::string::npos ? first : text.find('_', first + 1);
    if (second == std::string::npos || text.find('_', second + 1) != std::string::npos)
        fail("-a_setting: '" + text + "' is not of the form kbps_kHz_channels, e.g. 64_44_2");
    AudioSetting audio;
    // "64_44_2" has its underscores at 2 and 5 and splits into "64", "44" and "2". An empty part,
    // as in "64__2", is refused by the helper that reads it.
    audio.kilobitsPerSecond = toInt("-a_setting", text.substr(0, first), 1, 1536);
    audio.sampleRate = toSampleRate(text.substr(first + 1, second - first - 1));
    audio.channels = toInt("-a_setting", text.substr(second + 1), 1, 2);
    return audio;
}

VideoCodec toCodec(const std::string& text) {
    struct Name {
        const char* text;
        VideoCodec codec;
    };
    static constexpr Name kNames[] = {{"wmv", VideoCodec::Wmv},
                                      {"h264", VideoCodec::H264},
                                      {"hevc", VideoCodec::Hevc},
                                      {"copy", VideoCodec::Copy}};
    for (const Name& name : kNames)
        if (lowered(text) == name.text) return name.codec;
    fail("-v_codec: '" + text + "' is not one of WMV, H264, HEVC, COPY");
}

// Walks the arguments, handing each option its values; remembers what was seen.
class Reader {
public:
    // Keeps a reference, so the arguments must outlive the Reader.
    explicit Reader(const std::vector<std::string>& arguments) : m_arguments(arguments) {}

    EncodeRequest read() {
        checkScript();
        while (m_next < m_arguments.size()) readOption(m_arguments[m_next++]);
        return finish();
    }

private:
    // The empty test must come first, as the second operand reads element 0.
    void checkScript() const {
        if (m_arguments.empty() || !endsWithIgnoringCase(m_arguments[0], "wmcmd.vbs"))
            fail("the first argument must be the path of wmcmd.vbs");
    }

    // Takes the next argument whatever it looks like and moves past it. A leading minus is not
    // treated as an option, which lets "-v_mode -1" through; it also means that "-input -output"
    // takes "-output" as the input path.
    std::string value(const std::string& option) {
        if (m_next >= m_arguments.size()) fail(option + " needs a value");
        return m_arguments[m_next++];
    }

    int pixels(const std::string& option, int low) {
        return toInt(option, value(option), low, kMaxPixels);
    }

    void readOption(const std::string& given) {
        // Names are compared and remembered in lower case, so "-Input" after "-input" counts as a
        // repeat, while messages quote the name as it was given.
        const std::string option = lowered(given);
        // Tolvane puts its fixed audio setting before the dialog's options, so one given there
        // comes second and must win.
        if (!m_seen.insert(option).second && option != "-a_setting")
            fail(given + " is given twice");
        if (option == "-input") {
            m_request.input = value(given);
        } else if (option == "-output") {
            m_request.output = value(given);
        } else if (option == "-a_setting") {
            m_request.audio = toAudioSetting(value(given));
        } else if (option == "-v_clip") {
            // Separate statements fix the order in which the four values are consumed: left, top,
            // right, bottom.
            Clip clip;
            clip.left = pixels(given, 0);
            clip.top = pixels(given, 0);
            clip.right = pixels(given, 0);
            clip.bottom = pixels(given, 0);
            m_request.clip = clip;
        } else if (option == "-v_width") {
            m_width = pixels(given, 1);
        } else if (option == "-v_height") {
            m_height = pixels(given, 1);
        } else if (option == "-v_preproc") {
            m_request.deinterlace = toInt(given, value(given), 0, 1) == 1;
        } else if (option == "-v_mode") {
            // -1 is accepted here and turned into mode 0 in finish.
            m_mode = toInt(given, value(given), -1, 4);
        } else if (option == "-v_quality") {
            m_request.quality = toInt(given, value(given), 0, 100);
        } else if (option == "-v_bitrate") {
            m_request.bitrate = toNumber(given, value(given), 1, INT32_MAX);
        } else if (option == "-v_codec") {
            m_request.codec = toCodec(value(given));
        } else {
            fail("unknown option '" + given + "'");
        }
    }

    EncodeRequest finish() {
        // An empty value, as in -input "", is reported as missing too.
        if (m_request.input.empty()) fail("-input is missing");
        if (m_request.output.empty()) fail("-output is missing");
        // The extension depends on the codec, and -v_codec may follow -output, so this has to wait
        // until all options are read.
        m_request.output = withDefaultExtension(m_request.output, m_request.codec);
        if (m_width.has_value() != m_height.has_value())
            fail("-v_width and -v_height must be given together");
        if (m_width) m_request.size = FrameSize{*m_width, *m_height};
        // No mode selected in the dialog arrives as -1: encode as one-pass constant bitrate.
        m_request.mode = static_cast<RateMode>(std::max(m_mode, 0));
        // A copy is tested before the rate modes, so it needs neither a bitrate nor a quality.
        if (m_request.codec == VideoCodec::Copy) {
            checkCopy();
        } else if (m_request.mode == RateMode::QualityVbr) {
            if (!m_request.quality) fail("-v_mode 2 needs -v_quality");
        } else if (!m_request.bitrate) {
            // Reports m_mode rather than the adjusted mode, so a given -1 appears in the message
            // as -1.
            fail("-v_mode " + std::to_string(m_mode) + " needs -v_bitrate");
        }
        return m_request;
    }

    // A copy keeps the picture as it is, so whatever would change it is refused, and the
    // rate and audio settings, which the dialog always passes, are only noted.
    void checkCopy() {
        const auto refuse = [](const std::string& option) {
            fail(option +
                 " cannot be used with -v_codec COPY, which copies the picture as it is; "
                 "choose -v_codec H264 or HEVC to change it");
        };
        if (m_request.clip) refuse("-v_clip");
        if (m_request.size) refuse("-v_width and -v_height");
        // "-v_preproc 0" asks for no change and passes.
        if (m_request.deinterlace) refuse("-v_preproc 1");
        // The ignored options are listed in this fixed order, not in that of the command line.
        // m_seen holds lower-case names, so the entries here must be lower case too.
        for (const char* option : {"-v_mode", "-v_bitrate", "-v_quality", "-a_setting"})
            if (m_seen.count(option) != 0) m_request.ignored.emplace_back(option);
    }

    const std::vector<std::string>& m_arguments;
    // Starts at 1 because argument 0 is the script path, checked on its own. Both readOption's
    // caller and value advance it.
    std::size_t m_next = 1;
    std::set<std::string> m_seen;
    EncodeRequest m_request;
    // Width and height stay apart from the request until finish knows that both were given.
    std::optional<int> m_width;
    std::optional<int> m_height;
    // Without -v_mode this stays 0, one-pass constant bitrate, which still needs -v_bitrate unless
    // the codec is a copy.
    int m_mode = 0;
};

}  // namespace

EncodeRequest parseCommandLine(const std::vector<std::string>& arguments) {
    return Reader(arguments).read();
}

}  // namespace tolvane::cscript
