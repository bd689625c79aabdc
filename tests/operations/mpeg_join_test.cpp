#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "operations/recording_export.h"
#include "platform/directory_search.h"
#include "platform/file_system.h"
#include "platform/text_collator.h"
#include "tests/support/grid_rows.h"
#include "tests/support/scripted_export_windows.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace tolvane {
namespace {

// Runs argv without a shell; returns its exit status and, when wanted, its standard output.
int runProgram(const std::vector<std::string>& argv, const std::string& outputFile = "/dev/null") {
    std::vector<char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(const_cast<char*>(argument.c_str()));
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started =
        posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

double durationOf(const test::TempDir& dir, const std::string& path) {
    const std::string out = dir.file("duration.txt");
    if (runProgram({"ffprobe", "-v", "error", "-show_entries", "format=duration", "-of",
                    "default=noprint_wrappers=1:nokey=1", path},
                   out) != 0) {
        return -1;
    }
    return std::atof(PosixFileSystem().readWholeFile(out).c_str());
}

// Offsets of pack headers (00 00 01 BA) near the thirds of the stream.
std::vector<std::size_t> cutPoints(const std::string& stream) {
    std::vector<std::size_t> cuts;
    for (const std::size_t third : {stream.size() / 3, 2 * stream.size() / 3}) {
        const std::size_t pack = stream.find(std::string("\0\0\1\xBA", 4), third);
        if (pack != std::string::npos && (cuts.empty() || pack > cuts.back())) cuts.push_back(pack);
    }
    return cuts;
}

TEST(MpegJoinTest, SegmentsCutAtPacksJoinIntoOnePlayableStream) {
    test::TempDir dir;
    const std::string source = dir.file("source.mpg");
    if (runProgram({"ffmpeg", "-version"}) != 0) GTEST_SKIP() << "ffmpeg is missing";
    ASSERT_EQ(
        runProgram({"ffmpeg", "-v", "error", "-f", "lavfi", "-i",
                    "testsrc=duration=3:size=160x120:rate=25", "-f", "lavfi", "-i",
                    "sine=duration=3", "-c:v", "mpeg2video", "-c:a", "mp2", "-f", "vob", source}),
        0);
    const PosixFileSystem files;
    const std::string stream = files.readWholeFile(source);
    const std::vector<std::size_t> cuts = cutPoints(stream);
    ASSERT_EQ(cuts.size(), 2U);
    // The recorder's names: the first piece carries the plain name and orders last.
    const char* names[] = {"REC000000000001.m2p", "REC000000000001_1.m2p", "REC000000000001_2.m2p"};
    const std::size_t bounds[] = {0, cuts[0], cuts[1], stream.size()};
    for (int piece = 0; piece < 3; ++piece) {
        dir.write(std::string("rec/REC000000000001/") + names[piece],
                  stream.substr(bounds[piece], bounds[piece + 1] - bounds[piece]));
    }
    dir.makeFolder("out");
    const PosixDirectorySearch search;
    const auto collator = makeLocaleCollator(LetterCase::Ignored);
    test::ScriptedExportWindows windows;
    exportMarkedRecordings(
        test::gridWithRows(
            {{"*", "0 MB", "joined", "", dir.file("rec/REC000000000001/REC000000000001.m2p")}}),
        dir.file("out/"), "Tolvane", ExportServices{search, files, *collator}, windows);
    const std::string joined = dir.file("out/joined.m2p");
    EXPECT_EQ(files.readWholeFile(joined), stream);
    const double expected = durationOf(dir, source);
    ASSERT_GT(expected, 2.5);
    EXPECT_NEAR(durationOf(dir, joined), expected, 0.05);
}

}  // namespace
}  // namespace tolvane
