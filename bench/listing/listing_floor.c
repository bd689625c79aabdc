/* SPDX-FileCopyrightText: 2026 The Tolvane developers */
/* SPDX-License-Identifier: MIT */

/* listing-floor DIR: what any listing of DIR must do at least. Reads the directory, and for each
   name ending in ".svi" (any letter case) opens the file, reads its first 8 KiB and closes it.
   One thread, plain system calls, no output: the floor that tolvane-list is measured against. */
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fputs("usage: listing-floor DIR\n", stderr);
        return 2;
    }
    DIR* dir = opendir(argv[1]);
    if (dir == NULL) return 1;
    static char block[8192];
    unsigned long files = 0;
    struct dirent* entry;
    while ((entry = readdir(dir)) != NULL) {
        const size_t length = strlen(entry->d_name);
        if (length < 4 || strcasecmp(entry->d_name + length - 4, ".svi") != 0) continue;
        const int file = openat(dirfd(dir), entry->d_name, O_RDONLY | O_CLOEXEC);
        if (file < 0 || read(file, block, sizeof block) < 0) return 1;
        close(file);
        ++files;
    }
    closedir(dir);
    return files > 0 ? 0 : 1;
}
