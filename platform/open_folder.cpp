// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/open_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

#include "platform/path_text.h"

namespace tolvane {

namespace {

struct Device {
    unsigned major = 0;
    unsigned minor = 0;
    friend bool operator==(const Device&, const Device&) = default;
};

// The device of the folder held by descriptor, and whether it is the root of a mount; the
// mount-root attribute also tells a bind mount from the same file system.
bool describe(int descriptor, Device& device, bool& mountRoot) {
    struct statx status {};
    if (statx(descriptor, "", AT_EMPTY_PATH, STATX_TYPE, &status) != 0) return false;
    device = {status.stx_dev_major, status.stx_dev_minor};
    mountRoot = (status.stx_attributes & status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) != 0;
    return S_ISDIR(status.stx_mode);
}

// One entry of the folder itself: never the folder, its parent, or a path through others.
bool isEntryName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find(kPathSeparator) == std::string_view::npos;
}

class PosixFolder final : public OpenFolder {
public:
    PosixFolder(std::string path, int descriptor, Device device)
        : m_path(std::move(path)), m_descriptor(descriptor), m_device(device) {}
    ~PosixFolder() override { ::close(m_descriptor); }
    PosixFolder(const PosixFolder&) = delete;
    PosixFolder& operator=(const PosixFolder&) = delete;

    [[nodiscard]] const std::string& path() const override { return m_path; }

    [[nodiscard]] std::vector<DirectoryEntry> find(std::string_view wildcard,
                                                   unsigned attributeMask) const override {
        return searchOpenDirectory(m_descriptor, wildcard, attributeMask);
    }

    [[nodiscard]] std::unique_ptr<OpenFolder> openSubFolder(
        const std::string& name) const override {
        if (!isEntryName(name)) return nullptr;
        const int descriptor =
            ::openat(m_descriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) return nullptr;
        Device device;
        bool mountRoot = false;
        // Checked on what was opened, so nothing mounted or swapped in since it was listed passes.
        if (!describe(descriptor, device, mountRoot) || mountRoot || device != m_device) {
            ::close(descriptor);
            return nullptr;
        }
        return std::make_unique<PosixFolder>(pathInFolder(*this, name), descriptor, device);
    }

    [[nodiscard]] bool deleteFile(const std::string& name) const override {
        return deleteFileAt(m_descriptor, name.c_str());
    }

    [[nodiscard]] bool removeSubFolder(const std::string& name) const override {
        return ::unlinkat(m_descriptor, name.c_str(), AT_REMOVEDIR) == 0;
    }

    [[nodiscard]] bool holds(const std::string& name) const override {
        struct stat status {};
        return ::fstatat(m_descriptor, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    }

private:
    std::string m_path;
    int m_descriptor;
    Device m_device;
};

}  // namespace

std::string pathInFolder(const OpenFolder& folder, std::string_view name) {
    const std::string& path = folder.path();
    if (path.empty() || path.back() == kPathSeparator) return path + std::string(name);
    return path + kPathSeparator + std::string(name);
}

std::string folderPathText(std::string_view path) {
    if (path.size() > 1 && path.back() == kPathSeparator) path.remove_suffix(1);
    return std::string(path);
}

std::unique_ptr<OpenFolder> openPosixFolder(const std::string& path) {
    const int descriptor =
        ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    Device device;
    bool mountRoot = false;
    if (!describe(descriptor, device, mountRoot)) {
        ::close(descriptor);
        return nullptr;
    }
    return std::make_unique<PosixFolder>(folderPathText(path), descriptor, device);
}

bool deleteFileAt(int directory, const char* name) {
    struct stat status {};
    if (::fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(status.st_mode)) {
        return false;
    }
    // unlink would remove a file its owner may not write; Windows' DeleteFile refuses a
    // read-only file, so such a file stays, and with it the folder that holds it.
    if (S_ISREG(status.st_mode) && (status.st_mode & S_IWUSR) == 0) return false;
    return ::unlinkat(directory, name, 0) == 0;
}

}  // namespace tolvane
