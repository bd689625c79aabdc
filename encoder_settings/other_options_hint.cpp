// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "encoder_settings/other_options_hint.h"

#include <array>

namespace tolvane {
namespace {

// Keeps a fixed table of encoder options, each an example with its meaning, and serves it in two
// ways: as a read-only span over the table itself, and as one tooltip text built from the entries
// in order.
constexpr std::array kOptions{
    OtherOption{"-v_codec H264", "H.264 と AAC の MP4 (名前が .mkv なら MKV)"},
    OtherOption{"-v_codec HEVC", "HEVC と AAC の MP4 (名前が .mkv なら MKV)"},
    OtherOption{"-v_codec COPY",
                "再エンコードせず MPEG-2 のまま MKV へ (名前が .mp4 なら MP4)。"
                "クリッピング・出力解像度・ノンインターレース化は使えず、"
                "モードとビットレートは無視されます"},
    OtherOption{"-v_codec WMV", "Windows Media Video (既定)"},
    OtherOption{"-a_setting 128_48_2",
                "音声のビットレート (kbps)_サンプリング周波数 (8 11 16 22 32 44 48 kHz)_"
                "チャンネル数 (1 か 2)"},
};

}  // namespace

std::span<const OtherOption> otherOptions() {
    // kOptions has static storage duration, so the span stays valid after the return.
    return kOptions;
}

std::string otherOptionsHint() {
    std::string hint = "エンコーダーにそのまま渡すオプション:";
    for (const OtherOption& option : kOptions) {
        // The break goes before the entry, so the text does not end in one.
        hint += "\n";
        hint += option.example;
        hint += "  ";
        hint += option.meaning;
    }
    return hint;
}

}  // namespace tolvane
