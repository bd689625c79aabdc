// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// One recording's export from segments the input fills, over a file system that fails on
// purpose (a segment that cannot be opened, a read that fails after any byte, reads in short
// pieces, a copy that fails, a disk that fills after any byte, a failing close) and a cancel at
// any step. Success means the export file equals the joined segments; whatever happens, the
// export file holds the start of them and every file is closed; an error names a file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "operations/recording_export.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/disk_services.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace tolvane;
namespace fuzz = tolvane::fuzz;

constexpr std::size_t kHeader = 12;
constexpr std::size_t kMostSegments = 4;
const std::string kName = "REC000000000001";

// Reads the header bytes of the input in turn, 0 past its end.
class Bytes {
public:
    explicit Bytes(std::string_view input) : m_input(input) {}
    unsigned next() {
        return m_at < m_input.size() ? static_cast<unsigned char>(m_input[m_at++]) : 0u;
    }

private:
    std::string_view m_input;
    std::size_t m_at = 0;
};

std::string segmentName(std::size_t index) {
    return kName + (index == 0 ? "" : "_" + std::to_string(index)) + ".m2p";
}

// Writes the segments into folder: their count and lengths come from the header, their bytes
// from the rest of the input.
std::vector<std::string> writeSegments(Bytes& header, std::string_view content,
                                       const test::TempDir& dir) {
    std::vector<std::string> paths;
    const std::size_t count = header.next() % (kMostSegments + 1);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t length = std::min<std::size_t>(header.next() * 4, content.size());
        paths.push_back(dir.write("rec/" + kName + "/" + segmentName(i),
                                  std::string(content.substr(0, length))));
        content.remove_prefix(length);
    }
    return paths;
}

// Sets one fault, the header choosing which and where.
void chooseFault(Bytes& header, const std::vector<std::string>& segments,
                 test::FaultyFileSystem& files) {
    const unsigned kind = header.next() % 7;
    const unsigned where = header.next() * 256 + header.next();
    const std::string segment = segments.empty() ? "" : segments[where % segments.size()];
    switch (kind) {
        case 1:
            files.failOpening(segment);
            break;
        case 2:
            files.failReadingAfter(segment, where % 1024);
            break;
        case 3:
            files.failWritesAfter(static_cast<int>(where % 16));
            break;
        case 4:
            files.fillDiskAfter(where % 2048);
            break;
        case 5:
            files.failClosing();
            break;
        default:
            break;
    }
    files.readInPiecesOf(header.next() % 8);
}

std::string fileContent(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return {};
    return PosixFileSystem().readWholeFile(path);
}

}  // namespace

// The folders and the collator are made once: each run only writes its segments.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const test::TempDir dir;
    static const std::unique_ptr<TextCollator> collator = makeLocaleCollator(LetterCase::Sensitive);
    std::filesystem::remove_all(dir.file("rec"));
    std::filesystem::remove_all(dir.file("out"));
    const std::string outDir = dir.makeFolder("out") + "/";

    const std::string_view input = fuzz::asText(data, size);
    Bytes header(input.substr(0, std::min(input.size(), kHeader)));
    const auto segments = writeSegments(header, input.substr(std::min(input.size(), kHeader)), dir);
    test::FaultyFileSystem files;
    chooseFault(header, segments, files);
    test::ScriptedExportWindows view;
    view.cancelAtPass = static_cast<int>(header.next() % 16);
    std::vector<std::byte> buffer(header.next() % 64 + 1);

    const PosixDirectorySearch search;
    const DiskServices services{search, files, *collator};
    const ExportRow row{"12 MB", "export", dir.file("rec/" + kName + "/" + segmentName(0))};
    bool succeeded = true;
    try {
        exportRecording(row, outDir, "Tolvane", services, view, buffer);
    } catch (const IoError& error) {
        succeeded = false;
        fuzz::require(!error.path().empty(), "an error names its file");
    }
    fuzz::require(files.openFiles() == 0, "every file is closed");

    std::string joined;
    for (const std::string& path : segmentList(dir.file("rec/" + kName), search, *collator)) {
        joined += fileContent(path);
    }
    const std::string written = fileContent(outDir + "export.m2p");
    fuzz::require(joined.starts_with(written), "the export file holds the joined segments' start");
    if (succeeded && !view.cancelFlag && !segments.empty()) {
        fuzz::require(written == joined, "a finished export equals the joined segments");
    }
    return 0;
}
