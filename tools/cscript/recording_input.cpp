// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/cscript/recording_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "tools/cscript/argument_text.h"
#include "tools/cscript/encoder_error.h"

namespace tolvane::cscript {
namespace {

// Turns one input path into the list of segments to read, their total size and a single URL for
// ffmpeg. The input is checked first, then its folder may supply more segments, and each of those
// is checked in turn while the URL is put together. Segments that cannot stand in the URL under
// their own path get a symbolic link in a folder the caller provides. A file that cannot be read
// or a link that cannot be made ends the work with an exception.
std::string absolute(const std::string& path) {
    if (path.starts_with("/")) return path;
    // With a null buffer getcwd allocates the result itself, hence the free below.
    char* here = getcwd(nullptr, 0);
    if (here == nullptr) return path;
    std::string whole = std::string(here) + "/" + path;
    std::free(here);
    return whole;
}

// A single argument of a program holds at most 128 KiB; a URL longer than this names every
// segment by a short link instead.
constexpr std::size_t kLongestUrl = 65536;

// The segment as one part of a concat URL.
std::string partUrl(const std::string& segment, std::size_t index, const std::string& linkFolder,
                    bool linked) {
    // "|" separates the parts of a concat URL, so a path holding one would be split in two.
    if (!linked && segment.find('|') == std::string::npos) return "file:" + segment;
    const std::string link = linkFolder + "/segment-" + std::to_string(index);
    // A relative link target is resolved from the link's own folder, not the working directory, so
    // the target is made absolute. symlink does not replace an existing name, so linkFolder must
    // not already hold a link with this index.
    if (symlink(absolute(segment).c_str(), link.c_str()) != 0)
        throw EncoderError(ExitCode::Internal,
                           "cannot make the link " + link + ": " + std::strerror(errno));
    return "file:" + link;
}

}  // namespace

std::int64_t inputFileSize(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0)
        throw EncoderError(ExitCode::BadInput,
                           "cannot read the input file " + path + ": " + std::strerror(errno));
    if (!S_ISREG(status.st_mode))
        throw EncoderError(ExitCode::BadInput, "the input " + path + " is not a file");
    return status.st_size;
}

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    // "/a.m2p" gives "/", since cutting at the slash would leave an empty string; "rec/a.m2p"
    // gives "rec".
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

RecordingInput findRecording(const std::string& input, const std::string& linkFolder) {
    RecordingInput recording;
    recording.bytes = inputFileSize(input);
    recording.segments = {input};
    if (endsWithIgnoringCase(input, ".m2p")) {
        recording.folder = folderOf(input);
        std::vector<std::string> segments =
            segmentList(recording.folder, PosixDirectorySearch(), *makeSegmentCollator());
        // An empty list or a single entry leaves the input itself as the only segment.
        if (segments.size() > 1) recording.segments = std::move(segments);
    }
    if (recording.segments.size() == 1) {
        recording.url = "file:" + input;
        return recording;
    }
    std::size_t length = 0;
    // The 6 covers "file:" and one "|". 1000 paths of 60 characters count as 66000, above
    // kLongestUrl, so every segment is then linked.
    for (const std::string& segment : recording.segments) length += segment.size() + 6;
    // The input's own size was stored above and is dropped here, because the loop adds up the
    // sizes of all listed segments.
    recording.bytes = 0;
    recording.url = "concat:";
    for (std::size_t index = 0; index < recording.segments.size(); ++index) {
        const std::string& segment = recording.segments[index];
        recording.bytes += inputFileSize(segment);
        recording.url +=
            (index == 0 ? "" : "|") + partUrl(segment, index, linkFolder, length > kLongestUrl);
    }
    return recording;
}

}  // namespace tolvane::cscript
