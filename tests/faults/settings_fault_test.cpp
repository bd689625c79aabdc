// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

#include "app/main_settings.h"
#include "encoder_settings/dialog_settings_file.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "tests/faults/file_size_limit.h"
#include "tests/support/faulty_file_system.h"
#include "tests/support/folder_permissions.h"
#include "tests/support/temp_dir.h"
#include "tests/support/tree_snapshot.h"

namespace tolvane {
namespace {

using ::testing::HasSubstr;

using SettingsSave = std::function<void(const FileSystem&, const std::string& path)>;

// One kind of settings file to test. `save` writes through the FileSystem it is handed, so a
// refusal set up in that object reaches it as well as a fault of the real disk.
struct SettingsFile {
    const char* name;
    SettingsSave save;
};

// The paths set here are never read back: the test looks only at the error and at what the
// directory holds after it.
void saveMain(const FileSystem& files, const std::string& path) {
    MainSettings settings;
    settings.listedDir = "/recordings/index/";
    settings.lastExportDir = "/recordings/out/";
    writeMainSettings(files, path, settings);
}

void saveDialog(const FileSystem& files, const std::string& path) {
    DialogSettings settings;
    settings.exDir = "/recordings/encoded/";
    SaveDialogSettings(files, path, settings);
}

// How the write is made to fail; `around` runs the save under the fault.
struct WriteFault {
    const char* name;
    // Runs before the save; a fault that comes from the system itself does nothing here and acts
    // in `around`.
    std::function<void(test::FaultyFileSystem&)> inject;
    // Has to call `save` before it returns: a save that never ran leaves no error, and the test
    // fails on that.
    std::function<void(const std::string& directory, const std::function<void()>& save)> around;
    // The error's message must contain the strerror text of this value.
    int errnoValue;
    bool needsNonRoot;
};

void plainly(const std::string&, const std::function<void()>& save) {
    save();
}

const WriteFault kWriteFaults[] = {
    {"InjectedRefusal", [](test::FaultyFileSystem& files) { files.failReplacing(EACCES); }, plainly,
     EACCES, false},
    {"ReadOnlyDirectory", [](test::FaultyFileSystem&) {},
     [](const std::string& directory, const std::function<void()>& save) {
         // Mode 0555 stops entries from being created or renamed in the directory, but not writes
         // to a file already there, so EACCES comes only to a save that makes or replaces an
         // entry.
         const test::FolderPermissions readOnly(directory, 0555);
         save();
     },
     EACCES, true},
    {"FullInTheMiddleOfTheWrite", [](test::FaultyFileSystem&) {},
     [](const std::string&, const std::function<void()>& save) {
         // A write of 20 bytes to a new file would store 8 and return short; the next one fails
         // with EFBIG. The limit holds for the whole process, so it is kept to this call and
         // lifted before results are compared.
         const test::FileSizeLimit limit(8);
         save();
     },
     EFBIG, false},
};

// GoogleTest finds this overload through the namespace of the type, and prints the name instead of
// the object's bytes.
void PrintTo(const SettingsFile& file, std::ostream* out) {
    *out << file.name;
}
void PrintTo(const WriteFault& fault, std::ostream* out) {
    *out << fault.name;
}

const SettingsFile kSettingsFiles[] = {{"MainSettings", saveMain}, {"DialogSettings", saveDialog}};

class SettingsWriteFaultTest
    : public ::testing::TestWithParam<std::tuple<SettingsFile, WriteFault>> {};

TEST_P(SettingsWriteFaultTest, ErrorNamesTheFileAndThePreviousFileStaysWhole) {
    const SettingsFile& file = std::get<0>(GetParam());
    const WriteFault& fault = std::get<1>(GetParam());
    if (fault.needsNonRoot && geteuid() == 0) GTEST_SKIP() << "root ignores the mode";
    const test::TempDir dir;
    const std::string path = dir.write("settings/pelmo.env", "previous\r\nsettings\r\n");
    // Taken once the previous file exists and before any fault, so the comparison at the end
    // covers both its content and stray files.
    const test::TreeSnapshot before = test::snapshotTree(dir.path());
    test::FaultyFileSystem files;
    fault.inject(files);

    // Carries the error out of the callback, so that it is checked after `around` has ended its
    // fault.
    std::optional<IoError> error;
    fault.around(dir.file("settings"), [&] {
        try {
            file.save(files, path);
        } catch (const IoError& caught) {
            error = caught;
        }
    });

    ASSERT_TRUE(error.has_value()) << "the save reported no error";
    EXPECT_THAT(error->what(), HasSubstr("'" + path + "'"));
    EXPECT_THAT(error->what(), HasSubstr(std::strerror(fault.errnoValue)));
    // No half-written temporary is left beside it either.
    EXPECT_EQ(test::snapshotTree(dir.path()), before);
}

// Two files times three faults give six tests, such as MainSettings_InjectedRefusal. GoogleTest
// needs these names unique and made of letters, digits and underscores, which binds both `name`
// fields.
INSTANTIATE_TEST_SUITE_P(Faults, SettingsWriteFaultTest,
                         ::testing::Combine(::testing::ValuesIn(kSettingsFiles),
                                            ::testing::ValuesIn(kWriteFaults)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param).name) + "_" +
                                    std::get<1>(test.param).name;
                         });

}  // namespace
}  // namespace tolvane
