// SPDX-FileCopyrightText: 2026 The Tolvane developers
// SPDX-License-Identifier: MIT

#include "platform/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/path_text.h"

namespace tolvane {
namespace {

// Checks the message and the raw value that each error type carries, and how a path is cut into
// its directory and its file name.
TEST(Errors, IoErrorNamesActionPathAndReason) {
    try {
        throwIoError("/x/a.svi", "ファイルを開けません", ENOENT);
        FAIL() << "no throw";
    } catch (const IoError& error) {
        EXPECT_STREQ(error.what(), "ファイルを開けません '/x/a.svi': No such file or directory");
        EXPECT_EQ(error.path(), "/x/a.svi");
    }
}

TEST(Errors, ConversionErrorMessage) {
    const ConversionError error("12a");
    EXPECT_STREQ(error.what(), "'12a' は整数ではありません");
    EXPECT_EQ(error.text(), "12a");
}

TEST(PathText, DirectoryAndFileNameParts) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
    };
    // The directory keeps its closing slash, so both parts joined give the path back: "/rec/" and
    // "1.svi". Without a slash the directory is empty; behind a final slash the name is.
    const Case cases[] = {
        {"/rec/1.svi", "/rec/", "1.svi"},
        {"1.svi", "", "1.svi"},
        {"/rec/", "/rec/", ""},
        {"/", "/", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryPart(c.path), c.directory) << c.path;
        EXPECT_EQ(fileNamePart(c.path), c.name) << c.path;
    }
}

}  // namespace
}  // namespace tolvane
