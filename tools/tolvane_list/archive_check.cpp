// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "tools/tolvane_list/archive_check.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "catalogue/folder_naming.h"
#include "catalogue/index_row_reads.h"
#include "catalogue/recording_columns.h"
#include "operations/segment_list.h"
#include "platform/directory_search.h"
#include "platform/errors.h"
#include "platform/file_attributes.h"
#include "platform/file_system.h"
#include "platform/integer_conversion.h"
#include "platform/path_text.h"
#include "tools/tolvane_list/grid_text.h"

namespace tolvane {

namespace {

using Findings = std::vector<ArchiveFinding>;

// Compares the index files of one directory with the folders, data files and segments on disk and
// turns each disagreement into a finding. checkArchive first reads every index file into a
// Recording, then tests its folder and data file, and only when both are there adds up its
// segments. A second pass works from names alone: it matches the folders on disk with those the
// index files point to, which yields unclaimed and shared folders. These services are references
// handed down to the helpers, so the caller's objects must outlive the call.
struct Services {
    const DirectorySearch& search;
    const FileSystem& files;
    const TextCollator& segmentCollator;
};

bool isDotEntry(const std::string& name) {
    return name == "." || name == "..";
}

// The bytes of the regular files in the folder tree at folder; links are not followed and
// mounted file systems not entered, so only what the tree itself holds counts.
std::int64_t bytesHeld(const std::string& folder, const Services& services) {
    std::int64_t total = 0;
    const std::string prefix = folder + kPathSeparator;
    for (const DirectoryEntry& entry : services.search.find(prefix + "*", attr::Everything)) {
        // Needed for the recursion to end: "." would lead back into this same folder.
        if (isDotEntry(entry.name)) continue;
        const std::string path = prefix + entry.name;
        const EntryKind kind = services.files.entryKind(path);
        if (kind == EntryKind::Folder) {
            // Neither branch takes a link, so a linked file adds nothing and a link back up the
            // tree cannot cause a loop.
            total += bytesHeld(path, services);
        } else if (kind == EntryKind::Other && (entry.attributes & attr::Archive) != 0) {
            try {
                total += static_cast<std::int64_t>(services.files.openForReading(path)->sizeHint());
            } catch (const IoError&) {
                // What cannot be opened is left out of the figure.
            }
        }
    }
    return total;
}

// A recording as its index file gives it.
struct Recording {
    std::string indexPath;
    std::string folder;
    std::string dataPath;
    std::int64_t size = 0;
};

// The index file's reading makes a row of the list's cells; the exact size rides in its Size
// cell, where the list shows whole megabytes.
RecordingGrid::Row checkedRow(const std::string& dir, const DirectoryEntry& entry,
                              const IndexRecord& record) {
    // Only these three cells are filled, the same three that readRecordings takes out again; the
    // others keep their initial state.
    RecordingGrid::Row row;
    row[column::IndexPath] = dir + entry.name;
    row[column::DataPath] = dataFilePath(dir, entry.name);
    row[column::Size] = toText(record.SizeBytes);
    return row;
}

// Returns the readable recordings in the order of indexFiles. An index file that throws IoError
// goes to unreadable instead, and the loop carries on, so one bad file does not hide the findings
// of the rest.
std::vector<Recording> readRecordings(const std::string& dir,
                                      const std::vector<DirectoryEntry>& indexFiles,
                                      const Services& services, Findings& unreadable) {
    const IndexRowReads::RowMaker makeRow = [&dir](const DirectoryEntry& entry,
                                                   IndexRecord record) {
        return checkedRow(dir, entry, record);
    };
    IndexRowReads reads(services.files, dir, indexFiles, makeRow);
    std::vector<Recording> recordings;
    for (std::size_t index = 0; index < indexFiles.size(); ++index) {
        try {
            RecordingGrid::Row row = reads.take(index);
            // A reference into row, still valid at from_chars below because only the two other
            // cells are moved out.
            const std::string& size = row[column::Size];
            Recording recording{std::move(row[column::IndexPath]),
                                dir + recordingBaseName(indexFiles[index].name),
                                std::move(row[column::DataPath])};
            std::from_chars(size.data(), size.data() + size.size(), recording.size);
            recordings.push_back(std::move(recording));
        } catch (const IoError& error) {
            unreadable.push_back({dir + indexFiles[index].name, error.what()});
        }
    }
    return recordings;
}

// Only the success of identify counts; the identity it fills in is dropped.
bool leadsToSomething(const std::string& path, const FileSystem& files) {
    FileIdentity identity;
    return files.identify(path, identity);
}

// Why the recording's folder or data file is missing; empty when both are there.
std::string missingPart(const Recording& recording, const FileSystem& files) {
    const EntryKind kind = files.entryKind(recording.folder);
    // A link is reported as a link whether or not its target exists, so a dangling one needs the
    // second test to count as missing.
    if (kind == EntryKind::Missing ||
        (kind == EntryKind::Link && !leadsToSomething(recording.folder, files))) {
        return "録画フォルダ " + recording.folder + " がありません";
    }
    if (kind == EntryKind::Other) {
        return "録画フォルダ " + recording.folder + " はフォルダではありません";
    }
    if (!leadsToSomething(recording.dataPath, files)) {
        return "データファイル " + recording.dataPath + " がありません";
    }
    return {};
}

// Why the recording's segments do not add up to its size; empty when they do.
std::string sizeMismatch(const Recording& recording, const Services& services) {
    std::int64_t total = 0;
    try {
        for (const std::string& segment :
             segmentList(recording.folder, services.search, services.segmentCollator)) {
            total += static_cast<std::int64_t>(services.files.openForReading(segment)->sizeHint());
        }
    } catch (const IoError& error) {
        // An unreadable segment becomes the finding itself, unlike in bytesHeld, since a partial
        // total would be blamed on the size.
        return std::string("セグメントを数えられません: ") + error.what();
    }
    // The limit is inclusive and works both ways: for an index size of 10000000, a total of
    // 11048576 passes and 11048577 is named.
    if (std::abs(total - recording.size) <= kSegmentSizeTolerance) return {};
    return "セグメントの合計 " + toText(total) + " バイトがインデックスファイルのサイズ " +
           toText(recording.size) + " バイトと 1 MiB より大きく違います";
}

// The folders of dir that are no index file's entry: a folder named like an index file is named
// as an index file that cannot be read.
std::vector<std::string> foldersOf(const std::string& dir,
                                   const std::vector<DirectoryEntry>& indexFiles,
                                   const DirectorySearch& search) {
    std::set<std::string> indexNames;
    for (const DirectoryEntry& entry : indexFiles) indexNames.insert(entry.name);
    std::vector<std::string> folders;
    // The pattern is appended without a separator, which is why dir must be empty or end in "/".
    for (const DirectoryEntry& entry : search.find(dir + "*", attr::Everything)) {
        if ((entry.attributes & attr::Directory) == 0 || isDotEntry(entry.name) ||
            indexNames.contains(entry.name)) {
            continue;
        }
        folders.push_back(entry.name);
    }
    return folders;
}

// The names in byte order, so the line does not depend on the directory's order.
std::string joined(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

void byPath(Findings& findings) {
    std::sort(findings.begin(), findings.end(),
              [](const ArchiveFinding& a, const ArchiveFinding& b) { return a.path < b.path; });
}

}  // namespace

std::vector<ArchiveFinding> checkArchive(const std::string& dir, const DirectorySearch& search,
                                         const FileSystem& files,
                                         const TextCollator& segmentCollator) {
    const Services services{search, files, segmentCollator};
    const std::vector<DirectoryEntry> indexFiles = findIndexFiles(dir, search);
    Findings missing;
    Findings sizes;
    // Unreadable index files land in missing too, so they are sorted together with the recordings
    // that lack a folder or data file.
    for (const Recording& recording : readRecordings(dir, indexFiles, services, missing)) {
        if (std::string reason = missingPart(recording, files); !reason.empty()) {
            // The else keeps a recording to one finding here: without its folder, the segment
            // total would say nothing new.
            missing.push_back({recording.indexPath, std::move(reason)});
        } else if (std::string mismatch = sizeMismatch(recording, services); !mismatch.empty()) {
            sizes.push_back({recording.indexPath, std::move(mismatch)});
        }
    }
    // Built from all index file names, including those that could not be read, so the folder of an
    // unreadable index file is not also reported as unclaimed.
    const std::map<std::string, std::vector<std::string>> byFolder = indexFilesByFolder(indexFiles);
    Findings unnamed;
    for (const std::string& folder : foldersOf(dir, indexFiles, search)) {
        if (byFolder.contains(folder)) continue;
        unnamed.push_back({dir + folder, "どのインデックスファイルも指していないフォルダです (" +
                                             toText(bytesHeld(dir + folder, services)) +
                                             " バイト)"});
    }
    Findings shared;
    for (const auto& [folder, names] : byFolder) {
        // This looks at names only and not at the disk, so a folder that two index files share but
        // that does not exist appears here as well as under missing.
        if (names.size() < 2) continue;
        shared.push_back({dir + folder, toText(static_cast<std::int64_t>(names.size())) +
                                            " 個のインデックスファイルが指しているフォルダです: " +
                                            joined(names)});
    }
    Findings all;
    // The order of this list is the order of the groups in the output; sorting each group by
    // itself keeps them from mixing.
    for (Findings* group : {&missing, &unnamed, &shared, &sizes}) {
        byPath(*group);
        all.insert(all.end(), group->begin(), group->end());
    }
    return all;
}

// Escaping both parts leaves exactly one real tab and one line feed, so a path holding a tab or
// line feed cannot split the line.
std::string findingLine(const ArchiveFinding& finding) {
    return escapeCell(finding.path) + "\t" + escapeCell(finding.reason) + "\n";
}

}  // namespace tolvane
