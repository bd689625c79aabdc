// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

// A recording folder in memory built from the input (names with any bytes but "/", files,
// read-only files, folders, busy folders, mount points and links to anywhere, also outside),
// and the recording folder itself a folder, a link, a mount point, a file or nothing. The
// export's segment list names only entries of the folder, in the export's order; the deletion
// looks into and changes nothing outside the folder and nothing on another file system, and
// removes a folder that holds nothing it must leave entirely.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "operations/recording_folder_removal.h"
#include "operations/segment_list.h"
#include "platform/text_collator.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/memory_tree.h"

namespace {

using namespace tolvane;
namespace fuzz = tolvane::fuzz;

const std::string kTop = "/rec/REC000000000001";
constexpr std::size_t kMostEntries = 64;

// The tree and what the checks need to know of how it was built.
struct Built {
    test::MemoryTree tree;
    bool topIsFolder = false;
    bool holdsWhatStays = false;  // something the walk leaves by design or cannot delete
    std::vector<std::string> mountPoints;
};

std::string withinBytes(std::string_view text, std::size_t& at) {
    const std::size_t end = std::min(text.find('\0', at), text.size());
    std::string name(text.substr(at, end - at));
    at = end + 1;
    std::erase(name, '/');
    return name;
}

unsigned next(std::string_view input, std::size_t& at) {
    return at < input.size() ? static_cast<unsigned char>(input[at++]) : 0u;
}

// The first byte makes the recording folder; then each entry is a kind byte, a link target byte
// and a name up to a NUL.
void build(std::string_view input, Built& built) {
    std::vector<std::string> everything = {"/",
                                           "/rec",
                                           "/rec/outside",
                                           "/rec/outside/keep.m2p",
                                           "/rec/outside/tree",
                                           "/rec/outside/tree/inner.m2p",
                                           "/rec/REC000000000002",
                                           "/rec/REC000000000002/REC000000000002.m2p",
                                           kTop};
    test::MemoryTree& tree = built.tree;
    for (const std::string& folder :
         {"/", "/rec", "/rec/outside", "/rec/outside/tree", "/rec/REC000000000002"}) {
        tree.addFolder(folder);
    }
    for (const std::string& file : {"/rec/outside/keep.m2p", "/rec/outside/tree/inner.m2p",
                                    "/rec/REC000000000002/REC000000000002.m2p"}) {
        tree.addFile(file);
    }
    std::size_t at = 0;
    std::vector<std::string> folders;
    switch (next(input, at) % 8) {
        case 4:
            tree.addLink(kTop, "/rec/outside");
            break;
        case 5:
            tree.addMountPoint(kTop);
            built.mountPoints.push_back(kTop);
            folders.push_back(kTop);
            break;
        case 6:
            tree.addFile(kTop);
            break;
        case 7:
            break;
        default:
            tree.addFolder(kTop);
            built.topIsFolder = true;
            folders.push_back(kTop);
    }
    while (at < input.size() && !folders.empty() && everything.size() < kMostEntries) {
        const unsigned kind = next(input, at);
        const unsigned target = next(input, at);
        const std::string name = withinBytes(input, at);
        const std::string path = folders[kind / 6 % folders.size()] + "/" + name;
        if (name.empty() || name == "." || name == ".." || tree.has(path)) continue;
        switch (kind % 6) {
            case 0:
            case 1:
                tree.addFile(path, kind % 6 == 1);
                built.holdsWhatStays |= kind % 6 == 1;
                break;
            case 2:
            case 5:
                tree.addFolder(path);
                folders.push_back(path);
                if (kind % 6 == 5) tree.pinFolder(path);
                // Sub-folders are found as "*.", without a dot, and hidden ones not at all.
                built.holdsWhatStays |= kind % 6 == 5 || name.find('.') != std::string::npos;
                break;
            case 3:
                tree.addLink(path, everything[target % everything.size()]);
                break;
            case 4:
                tree.addMountPoint(path);
                built.mountPoints.push_back(path);
                built.holdsWhatStays = true;
                break;
        }
        everything.push_back(path);
    }
}

bool atOrBelow(const std::string& path, const std::string& folder) {
    return path == folder || path.starts_with(folder + "/");
}

bool endsInM2p(std::string_view name) {
    if (name.size() < 4) return false;
    std::string end(name.substr(name.size() - 4));
    std::transform(end.begin(), end.end(), end.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return end == ".m2p";
}

void checkSegmentList(const Built& built, const TextCollator& collator) {
    const std::vector<std::string> paths = segmentList(kTop, built.tree, collator);
    std::set<std::string> names;
    for (const std::string& path : paths) {
        fuzz::require(path.starts_with(kTop + "/"), "a segment lies in the recording folder");
        const std::string name = path.substr(kTop.size() + 1);
        fuzz::require(name.find('/') == std::string::npos, "a segment is an entry of the folder");
        fuzz::require(endsInM2p(name), "a segment's name ends in .m2p");
        fuzz::require(names.insert(name).second, "a segment is joined once");
    }
    for (std::size_t i = 1; i < paths.size(); ++i) {
        fuzz::require(collator.compare(paths.front(), paths[i]) >= 0, "the last segment leads");
        if (i + 1 < paths.size()) {
            fuzz::require(collator.compare(paths[i], paths[i + 1]) <= 0,
                          "the other segments follow in ascending order");
        }
    }
}

void checkDeletion(Built& built) {
    const std::size_t listedBefore = built.tree.listedFolders().size();
    const bool removed = RemoveRecordingFolder(kTop, built.tree, built.tree);
    const auto& listed = built.tree.listedFolders();
    for (std::size_t i = listedBefore; i < listed.size(); ++i) {
        fuzz::require(atOrBelow(listed[i], kTop), "the walk looks into no folder outside");
        for (const std::string& mountPoint : built.mountPoints) {
            fuzz::require(!atOrBelow(listed[i], mountPoint),
                          "the walk looks into no other file system");
        }
    }
    std::vector<std::string> changed = built.tree.deletedFiles();
    changed.insert(changed.end(), built.tree.removedFolders().begin(),
                   built.tree.removedFolders().end());
    for (const std::string& path : changed) {
        fuzz::require(atOrBelow(path, kTop), "nothing outside the recording folder changes");
        for (const std::string& mountPoint : built.mountPoints) {
            fuzz::require(!atOrBelow(path, mountPoint), "nothing on another file system changes");
        }
    }
    fuzz::require(removed == !built.tree.has(kTop), "the result says whether the folder is gone");
    if (built.topIsFolder && !built.holdsWhatStays) {
        fuzz::require(removed, "a folder holding nothing that must stay goes entirely");
    }
}

}  // namespace

// The collator is built once: ICU's set-up would otherwise take most of each run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::unique_ptr<TextCollator> collator = makeLocaleCollator(LetterCase::Sensitive);
    Built built;
    build(fuzz::asText(data, size), built);
    checkSegmentList(built, *collator);
    checkDeletion(built);
    return 0;
}
