// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "catalogue/index_record.h"
#include "tools/cscript/input_info.h"
#include "tools/cscript/output_path.h"

namespace tolvane::cscript {

// The tags of a recording from its index record, texts as the list shows them.
[[nodiscard]] RecordingTags tagsOf(const IndexRecord& record);

// The tags from the index file of the recording folder: N.svi beside folder N, else the first
// index file there whose first 15 characters name the folder; nothing when there is none or it
// cannot be read.
[[nodiscard]] std::optional<RecordingTags> readRecordingTags(const std::string& folder);

// The ffmpeg options that write the tags into the container: MP4 and Matroska title, date,
// creation time and a comment "<station> <channel> <date> <start>", Matroska also STATION,
// CHANNEL and USER; Windows Media title, author (the station) and the comment.
[[nodiscard]] std::vector<std::string> tagArguments(const RecordingTags& tags, Container container);

}  // namespace tolvane::cscript
