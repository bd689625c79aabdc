// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// Any values of the encoder settings dialog: the quality field keeps either the accepted text or
// the plain decimal form of an integer not above 100; the option string enables exactly the
// fields it uses and ends with the rate or the quality; and when every number is one the encoder
// stand-in takes and no further options are given, the stand-in reads back what the dialog set.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "encoder_settings/option_string.h"
#include "encoder_settings/quality_check.h"
#include "operations/encoder_command.h"
#include "platform/errors.h"
#include "tests/fuzz/fuzz_check.h"
#include "tools/cscript/command_line.h"
#include "tools/cscript/encoder_error.h"

namespace {

using namespace tolvane;
namespace fuzz = tolvane::fuzz;

// Each input becomes one set of dialog values plus an edited quality text, and these pass through
// three checks in turn. The quality functions are tried first, then the option string is built
// once and compared with the values. That same string goes through the encoder's argument vector
// into the command line parser, and the resulting request is compared with the values field by
// field. The last check runs only for values that pass a filter, since the texts may hold any
// bytes. The filter and the comparison share one strict number reader, so a value let through can
// be converted again.
constexpr int kMostPixels = 16384;
// Keeps an accepted bitrate within 32 bits, which the cast to int in number() relies on.
constexpr std::int64_t kMostBitrate = INT32_MAX;

// The first byte holds the check boxes, the second the mode; then NUL-separated texts.
EncoderValues readValues(std::string_view input, std::string& editedQuality) {
    // Bytes past the end read as 0, so an empty input gives no ticked boxes, mode -1 and empty
    // texts.
    const auto byte = [&](std::size_t at) {
        return at < input.size() ? static_cast<unsigned char>(input[at]) : 0u;
    };
    EncoderValues values;
    // One bit per check box: a first byte of 5 ticks clip and deinterlace only.
    values.clip = (byte(0) & 1) != 0;
    values.size = (byte(0) & 2) != 0;
    values.deinterlace = (byte(0) & 4) != 0;
    values.option = (byte(0) & 8) != 0;
    // Covers -1 as well as each real mode index: byte 0 gives -1, byte 1 gives 0. The cast comes
    // before the subtraction so that -1 is reached in signed arithmetic.
    values.modeIndex = static_cast<int>(byte(1) % (kModeCount + 1)) - 1;
    // The start is clamped because substr throws when it lies past the end. The piece count must
    // equal the number of entries in fields, as the loop below indexes one by the other.
    auto texts = fuzz::pieces(input.substr(std::min<std::size_t>(input.size(), 2)), 10);
    std::string* fields[] = {&values.bitrate,   &values.quality,    &values.clipLeft,
                             &values.clipTop,   &values.clipRight,  &values.clipBottom,
                             &values.sizeWidth, &values.sizeHeight, &values.optionText,
                             &editedQuality};
    for (std::size_t i = 0; i < texts.size(); ++i) *fields[i] = std::move(texts[i]);
    return values;
}

// The value when text is the plain decimal form of a number in low..high.
std::optional<std::int64_t> plainNumber(const std::string& text, std::int64_t low,
                                        std::int64_t high) {
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    // Printing the number again rejects spellings that from_chars accepts, such as "007" (printed
    // as "7") or "-0" (printed as "0").
    if (value < low || value > high || std::to_string(value) != text) return std::nullopt;
    return value;
}

void checkQuality(const std::string& accepted, const std::string& edited) {
    const std::string kept = checkEditedQuality(accepted, edited);
    // The accepted text may be anything, even no number at all, so nothing more can be asked when
    // it stays.
    if (kept == accepted) return;
    const auto value = plainNumber(kept, INT32_MIN, kMaxQuality);
    fuzz::require(value.has_value(), "a new quality is a plain integer not above 100");
    fuzz::require(checkLoadedQuality(edited) == kept, "an edit and a load read one number");
    fuzz::require(checkEditedQuality(kept, kept) == kept, "the kept text is kept again");
}

void checkOptionString(const EncoderValues& values, const OptionStringResult& result) {
    const bool byQuality = values.modeIndex == kQualityMode;
    fuzz::require(result.clipEnabled == values.clip && result.sizeEnabled == values.size &&
                      result.optionTextEnabled == values.option &&
                      result.qualityEnabled == byQuality && result.bitrateEnabled == !byQuality,
                  "exactly the fields in use are enabled");
    // The text is compared as typed, number or not. Mode -1 counts as a bitrate mode here.
    fuzz::require(result.options.ends_with(byQuality ? " -v_quality " + values.quality
                                                     : " -v_bitrate " + values.bitrate),
                  "the option string ends with the rate or the quality");
}

// Looks only at fields in use: bad clip edges do not matter while the clip box is clear. A ticked
// option box with empty text still passes.
bool standInTakes(const EncoderValues& values) {
    const auto pixels = [](const std::string& text, int low) {
        return plainNumber(text, low, kMostPixels).has_value();
    };
    if (values.option && !values.optionText.empty()) return false;
    if (values.clip && !(pixels(values.clipLeft, 0) && pixels(values.clipTop, 0) &&
                         pixels(values.clipRight, 0) && pixels(values.clipBottom, 0)))
        return false;
    // A width or height starts at 1, while a clip edge may be 0.
    if (values.size && !(pixels(values.sizeWidth, 1) && pixels(values.sizeHeight, 1))) return false;
    return values.modeIndex == kQualityMode
               ? plainNumber(values.quality, 0, 100).has_value()
               : plainNumber(values.bitrate, 1, kMostBitrate).has_value();
}

// The text must already have passed standInTakes, because the optional is read without a test.
int number(const std::string& text) {
    return static_cast<int>(*plainNumber(text, INT32_MIN, INT32_MAX));
}

void checkReadBack(const EncoderValues& values, const cscript::EncodeRequest& request) {
    // This also guards the reads below, since require aborts when the clip is absent.
    fuzz::require(request.clip.has_value() == values.clip, "the clip arrives");
    if (values.clip) {
        fuzz::require(request.clip->left == number(values.clipLeft) &&
                          request.clip->top == number(values.clipTop) &&
                          request.clip->right == number(values.clipRight) &&
                          request.clip->bottom == number(values.clipBottom),
                      "the clip edges arrive");
    }
    fuzz::require(request.size.has_value() == values.size, "the size arrives");
    if (values.size) {
        fuzz::require(request.size->width == number(values.sizeWidth) &&
                          request.size->height == number(values.sizeHeight),
                      "the width and height arrive");
    }
    fuzz::require(request.deinterlace == values.deinterlace, "deinterlacing arrives");
    // No selection, -1, must arrive as mode 0; the other indexes must match the numeric values of
    // the request's mode.
    fuzz::require(static_cast<int>(request.mode) == std::max(values.modeIndex, 0),
                  "the mode arrives");
    if (values.modeIndex == kQualityMode) {
        // An empty optional never equals a number, so a missing quality fails here too.
        fuzz::require(request.quality == number(values.quality), "the quality arrives");
    } else {
        fuzz::require(request.bitrate == number(values.bitrate), "the bitrate arrives");
    }
}

void checkStandIn(const EncoderValues& values, const std::string& options) {
    if (!standInTakes(values)) return;
    // The paths and name are fixed, so only the option string varies between inputs.
    const EncoderJob job{"/rec/REC000000000001/REC000000000001.m2p", "/out/", "news", options};
    std::vector<std::string> arguments = encoderArguments(job);
    arguments.erase(arguments.begin());  // the script host runs the script with the rest
    try {
        checkReadBack(values, cscript::parseCommandLine(arguments));
    } catch (const cscript::EncoderError&) {
        fuzz::require(false, "the stand-in takes what the dialog set");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string editedQuality;
    const EncoderValues values = readValues(fuzz::asText(data, size), editedQuality);
    // A refused load ends only this block, and the option string is still checked. A broken
    // property is not caught here, because require aborts instead of throwing.
    try {
        checkQuality(values.quality, editedQuality);
        const std::string loaded = checkLoadedQuality(editedQuality);
        fuzz::require(checkLoadedQuality(loaded) == loaded, "a loaded quality is loaded again");
    } catch (const ConversionError&) {
        // Only a load refuses a text that is not an integer.
    }
    const OptionStringResult result = buildOptionString(values);
    checkOptionString(values, result);
    checkStandIn(values, result.options);
    return 0;
}
