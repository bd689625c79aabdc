// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/file_system.h"

namespace tolvane {

// A file being written without its name: it gets the name only through replaceExisting or
// placeUnlessTaken, so a failure, a cancel or a kill never leaves it half written under that
// name nor harms a file that has it. Destroyed before that, it leaves nothing behind.
class PendingOutputFile : public OutputFile {
public:
    // Closes the file unless closed, then gives it its name, replacing a file of that name;
    // throws IoError.
    virtual void replaceExisting() = 0;

    // Closes the file unless closed, then gives it its name unless something has that name by
    // now; in that case removes the file and returns false. Throws IoError.
    [[nodiscard]] virtual bool placeUnlessTaken() = 0;
};

// A directory held open for writing files into it: they land in the directory that was opened,
// whatever becomes of its path meanwhile, and nothing in it is reached through that path again.
class OutputDirectory {
public:
    virtual ~OutputDirectory() = default;

    // The directory as it was given: empty (the current one) or ending in the separator.
    [[nodiscard]] virtual const std::string& path() const = 0;

    // Fills identity for the directory held; false when that cannot be told.
    [[nodiscard]] virtual bool identify(FileIdentity& identity) const = 0;

    // Fills identity for the file called name in it (links followed); false when there is none.
    [[nodiscard]] virtual bool identifyEntry(const std::string& name,
                                             FileIdentity& identity) const = 0;

    // The bytes its file system still grants an unprivileged user; none when it does not tell.
    [[nodiscard]] virtual std::optional<std::uint64_t> freeSpace() const = 0;

    // Begins the file name in it (mode 0666 under the umask). Throws IoError naming path() +
    // name when it cannot be made, and when what has that name is a link, a folder, a pipe or a
    // device, or a file that may not be written, which are never replaced.
    [[nodiscard]] virtual std::unique_ptr<PendingOutputFile> create(
        const std::string& name) const = 0;
};

}  // namespace tolvane
