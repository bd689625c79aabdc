// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/recording_tags.h"

#include <sys/stat.h>

#include <cstdio>

#include "catalogue/recording_columns.h"
#include "platform/directory_search.h"
#include "platform/errors.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "tools/cscript/recording_input.h"

namespace tolvane::cscript {
namespace {

// Finds the index file that belongs to a recording folder, turns its record into display texts,
// and turns those into ffmpeg metadata options for the chosen container. Missing data travels as
// empty strings, which the last step leaves out option by option. Having no index file, or one
// that raises an I/O error, gives no tags at all instead of a failure, so reading tags does not
// stop an encode for those reasons.
std::string twoDigits(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02u", value % 100);
    return text;
}

// Guards the ISO texts only; the shown date and start time are filled in either way.
bool hasDate(const IndexRecord& record) {
    return record.StartYear > 0 && record.StartMonth >= 1 && record.StartMonth <= 12 &&
           record.StartDay >= 1 && record.StartDay <= 31;
}

std::string trimmedEnd(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The index file lies beside the folder, not in it: "/rec/ABC" leads to "/rec/ABC.svi". The folder
// must come without a trailing slash, or nameOf would yield an empty name.
std::optional<std::string> indexFileOf(const std::string& folder) {
    const std::string name = nameOf(folder);
    const std::string parent = folderOf(folder) + "/";
    struct stat status {};
    // The exact name is tried first, so the parent folder is searched only when that file is
    // absent.
    if (stat((parent + name + ".svi").c_str(), &status) == 0) return parent + name + ".svi";
    // A longer index file name is cut to the folder's 15 characters.
    for (const DirectoryEntry& entry :
         PosixDirectorySearch().find(parent + "*.svi", attr::Everything)) {
        // Directories can match the pattern too and are passed over. The first match in search
        // order wins.
        if ((entry.attributes & attr::Directory) == 0 && recordingBaseName(entry.name) == name)
            return parent + entry.name;
    }
    return std::nullopt;
}

}  // namespace

RecordingTags tagsOf(const IndexRecord& record) {
    RecordingTags tags;
    tags.title = record.ProgrammeTitle;
    tags.station = record.StationName;
    tags.channel = trimmedEnd(recordColumnText(record, column::Channel));
    tags.user = record.UserName;
    tags.dateShown = recordColumnText(record, column::Date);
    tags.start = recordColumnText(record, column::StartTime);
    if (hasDate(record)) {
        // Year 2008, month 4, day 5 at 21:30 give "2008-04-05" here and
        // "2008-04-05T21:30:00+09:00" below. Without a valid date both stay empty.
        tags.date = std::to_string(record.StartYear) + "-" + twoDigits(record.StartMonth) + "-" +
                    twoDigits(record.StartDay);
        // The recorder keeps the broadcaster's clock, which is Japan's.
        tags.creationTime = tags.date + "T" + twoDigits(record.StartHour) + ":" +
                            twoDigits(record.StartMinute) + ":00+09:00";
    }
    return tags;
}

std::optional<RecordingTags> readRecordingTags(const std::string& folder) {
    try {
        const std::optional<std::string> index = indexFileOf(folder);
        if (!index) return std::nullopt;
        return tagsOf(ReadIndexRecord(PosixFileSystem(), *index));
    } catch (const IoError&) {
        return std::nullopt;
    }
}

std::vector<std::string> tagArguments(const RecordingTags& tags, Container container) {
    std::vector<std::string> options;
    // Option and value are separate arguments, so spaces in a title need no quoting.
    const auto tag = [&options](const std::string& name, const std::string& value) {
        if (value.empty()) return;
        options.push_back("-metadata");
        options.push_back(name + "=" + value);
    };
    // Uses the date as the list shows it; the ISO form goes into the date tag further down.
    const std::string comment =
        tags.station + " " + tags.channel + " " + tags.dateShown + " " + tags.start;
    tag("title", tags.title);
    tag("comment", comment);
    // ASF output gets the title, the comment and the station as author, and nothing that follows.
    if (container == Container::Asf) {
        tag("author", tags.station);
        return options;
    }
    tag("date", tags.date);
    tag("creation_time", tags.creationTime);
    // These three names are written for Matroska only; MP4 output still carries station and
    // channel inside the comment.
    if (container == Container::Matroska) {
        tag("STATION", tags.station);
        tag("CHANNEL", tags.channel);
        tag("USER", tags.user);
    }
    return options;
}

}  // namespace tolvane::cscript
