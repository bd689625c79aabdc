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
#include "platform/open_folder.h"
#include "platform/path_text.h"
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

// Fills a Built: the surroundings first, then the recording folder, then its entries.
class Builder {
public:
    explicit Builder(Built& built) : m_built(built), m_tree(built.tree) {
        for (const char* folder :
             {"/", "/rec", "/rec/outside", "/rec/outside/tree", "/rec/REC000000000002"}) {
            m_tree.addFolder(folder);
        }
        for (const char* file : {"/rec/outside/keep.m2p", "/rec/outside/tree/inner.m2p",
                                 "/rec/REC000000000002/REC000000000002.m2p"}) {
            m_tree.addFile(file);
        }
    }

    // False once there is no folder to put an entry in, or enough entries.
    [[nodiscard]] bool takesMore() const {
        return !m_folders.empty() && m_everything.size() < kMostEntries;
    }

    // Half the choices make a folder; the rest a link out, a mount point, a file or nothing.
    void addTop(unsigned choice) {
        switch (choice % 8) {
            case 4:
                m_tree.addLink(kTop, "/rec/outside");
                return;
            case 5:
                addMountPoint(kTop);
                m_folders.push_back(kTop);
                return;
            case 6:
                m_tree.addFile(kTop);
                return;
            case 7:
                return;
            default:
                m_tree.addFolder(kTop);
                m_built.topIsFolder = true;
                m_folders.push_back(kTop);
        }
    }

    // kind % 6 chooses what, kind / 6 in which folder made so far; target where a link leads.
    void addEntry(unsigned kind, unsigned target, const std::string& name) {
        const std::string path = m_folders[kind / 6 % m_folders.size()] + "/" + name;
        if (name.empty() || name == "." || name == ".." || m_tree.has(path)) return;
        switch (kind % 6) {
            case 0:
            case 1:
                m_tree.addFile(path, kind % 6 == 1);
                m_built.holdsWhatStays |= kind % 6 == 1;
                break;
            case 2:
            case 5:
                addFolder(path, name, kind % 6 == 5);
                break;
            case 3:
                m_tree.addLink(path, m_everything[target % m_everything.size()]);
                break;
            default:
                addMountPoint(path);
                m_built.holdsWhatStays = true;
        }
        m_everything.push_back(path);
    }

private:
    void addFolder(const std::string& path, const std::string& name, bool busy) {
        m_tree.addFolder(path);
        m_folders.push_back(path);
        if (busy) m_tree.pinFolder(path);
        // Sub-folders are found as "*.", without a dot, and hidden ones not at all.
        m_built.holdsWhatStays |= busy || name.find('.') != std::string::npos;
    }

    void addMountPoint(const std::string& path) {
        m_tree.addMountPoint(path);
        m_built.mountPoints.push_back(path);
    }

    Built& m_built;
    test::MemoryTree& m_tree;
    std::vector<std::string> m_everything = {  // where a link may lead
        "/",
        "/rec",
        "/rec/outside",
        "/rec/outside/keep.m2p",
        "/rec/outside/tree",
        "/rec/outside/tree/inner.m2p",
        "/rec/REC000000000002",
        "/rec/REC000000000002/REC000000000002.m2p",
        kTop};
    std::vector<std::string> m_folders;  // where an entry may go
};

// The first byte makes the recording folder; then each entry is a kind byte, a link target byte
// and a name up to a NUL.
void build(std::string_view input, Built& built) {
    Builder builder(built);
    std::size_t at = 0;
    builder.addTop(next(input, at));
    while (at < input.size() && builder.takesMore()) {
        const unsigned kind = next(input, at);
        const unsigned target = next(input, at);
        builder.addEntry(kind, target, withinBytes(input, at));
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
    const bool removed =
        RemoveRecordingFolder(*built.tree.openFolder(directoryPart(kTop)), fileNamePart(kTop));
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
