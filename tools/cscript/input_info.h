// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tolvane::cscript {

// How the first video stream's frames hold their fields.
enum class FieldOrder { Progressive, TopFirst, BottomFirst };

// The recording's own data, as texts the list shows, for the output's tags.
struct RecordingTags {
    std::string title;
    std::string station;
    std::string channel;
    std::string user;
    std::string date;          // YYYY-MM-DD, empty when the index file has none
    std::string dateShown;     // as the list shows it
    std::string start;         // HH:MM
    std::string creationTime;  // the broadcast's start, ISO 8601 in Japan's time
};

// What the encoding needs to know of its input: the first video stream, the first audio
// stream, the recording's tags.
struct InputInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;  // frames per second, 0 when unknown
    double duration = 0;   // seconds summed over the parts, 0 when unknown
    FieldOrder fieldOrder = FieldOrder::Progressive;
    bool hasAudio = false;
    std::string audioCodec;         // ffmpeg's name, "mp2" for the recorder's
    bool dualChannelAudio = false;  // MPEG audio in dual-channel mode: two languages
    std::string url;                // what ffmpeg reads; empty: the request's input file
    std::optional<RecordingTags> tags;
};

// The ffprobe command line whose output parseStreamProbe reads; it reads only the start of url
// (a "file:" or "concat:" URL).
[[nodiscard]] std::vector<std::string> streamProbeArguments(const std::string& url);

// Reads ffprobe's sections of every stream and of the format: the first video stream's size,
// rate and field order, whether there is an audio stream and its codec, and the container's
// duration, which stands as the duration until the packets have been scanned. Throws
// EncoderError(BadInput) when no video stream size is found.
[[nodiscard]] InputInfo parseStreamProbe(const std::string& output);

// The ffprobe command line whose output isDualChannel reads: the first audio packet's bytes.
[[nodiscard]] std::vector<std::string> audioHeaderArguments(const std::string& url);

// Whether the hex dump of the first audio packet starts with an MPEG audio frame header in
// dual-channel mode (the main language left, the second right).
[[nodiscard]] bool isDualChannel(const std::string& output);

// The ffprobe command line whose output scannedDuration reads; it reads the whole of url.
[[nodiscard]] std::vector<std::string> packetScanArguments(const std::string& url);

// The duration from the video packets' presentation times in ffprobe's key=value lines, or the
// container's duration when there are none, 0 when neither is known. A recording joined from
// segments restarts its clock at each join, so the duration is summed over the parts; a part
// ends where the time steps back by more than a second (B-frames step back a little) or jumps
// ahead by more than ten seconds (where ffmpeg itself closes the gap). Each part counts one
// frame beyond its last time.
[[nodiscard]] double scannedDuration(const std::string& output);

}  // namespace tolvane::cscript
