// File builtins that need more than one C library call to be safe: reading a
// whole file, testing and measuring it, copying and renaming. Only regular
// files count as files: a folder, a device or a pipe neither reads, nor
// measures, nor copies. Fixed-width types keep the generated declarations the
// same on every target.

#define _GNU_SOURCE
#include <errno.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "collector.h"

enum { COPY_CHUNK = 4096, FIRST_READ = 4096 };

// Opens a regular file for reading; -1 for anything else. O_NONBLOCK keeps a
// named pipe from blocking the open; it changes nothing for regular files.
static int open_regular(const char* path, struct stat* info) {
    if (!path) return -1;
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
        close(fd);
        return -1;
    }
    return fd;
}

// A fresh empty text, so that callers may treat every result alike.
static char* empty_text(void) {
    char* text = zelvo_alloc_text(1);
    text[0] = '\0';
    return text;
}

static int write_all(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        ssize_t n = write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 0;
        bytes += n;
        count -= (size_t)n;
    }
    return 1;
}

// The whole file as a text, ended at the count actually read (the file may
// change size while it is read). Anything that fails gives the empty text.
char* zelvo_file_read(const char* path) {
    struct stat info;
    int fd = open_regular(path, &info);
    if (fd < 0) return empty_text();
    size_t capacity = (size_t)info.st_size + 1;
    if (capacity < FIRST_READ) capacity = FIRST_READ;
    char* text = zelvo_alloc_text((int64_t)capacity);
    size_t length = 0;
    for (;;) {
        if (length + 1 == capacity) {
            text = zelvo_realloc(text, (int64_t)capacity * 2);
            capacity *= 2;
        }
        ssize_t n = read(fd, text + length, capacity - 1 - length);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        if (n == 0) {
            close(fd);
            text[length] = '\0';
            return text;
        }
        length += (size_t)n;
    }
    close(fd);
    zelvo_free(text);
    return empty_text();
}

int32_t zelvo_file_exists(const char* path) {
    struct stat info;
    int fd = open_regular(path, &info);
    if (fd < 0) return 0;
    close(fd);
    return 1;
}

int64_t zelvo_file_size(const char* path) {
    struct stat info;
    int fd = open_regular(path, &info);
    if (fd < 0) return -1;
    close(fd);
    return (int64_t)info.st_size;
}

static int copy_bytes(int from, int to) {
    char chunk[COPY_CHUNK];
    for (;;) {
        ssize_t n = read(from, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return 0;
        if (n == 0) return 1;
        if (!write_all(to, chunk, (size_t)n)) return 0;
    }
}

// True only when every byte reached the target and it closed cleanly. A
// target that is the source itself (same device and inode, through any name
// or link) is left alone; a partly written regular target is removed.
int32_t zelvo_file_copy(const char* source, const char* target) {
    struct stat from, to;
    int in = open_regular(source, &from);
    if (in < 0) return 0;
    if (!target || (stat(target, &to) == 0 && to.st_dev == from.st_dev && to.st_ino == from.st_ino)) {
        close(in);
        return 0;
    }
    int out = open(target, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (out < 0) {
        close(in);
        return 0;
    }
    fcntl(out, F_SETFL, fcntl(out, F_GETFL) & ~O_NONBLOCK);
    int regular = fstat(out, &to) == 0 && S_ISREG(to.st_mode);
    int ok = copy_bytes(in, out);
    close(in);
    if (close(out) != 0) ok = 0;
    if (!ok && regular) unlink(target);
    return ok;
}

// Never replaces an existing target. Where the file system cannot refuse by
// itself, the target is tested first.
int32_t zelvo_file_rename(const char* from, const char* to) {
    if (!from || !to) return 0;
#ifdef RENAME_NOREPLACE
    if (renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) return 1;
    if (errno != EINVAL && errno != ENOSYS) return 0;
#endif
    struct stat existing;
    if (lstat(to, &existing) == 0 || errno != ENOENT) return 0;
    return rename(from, to) == 0;
}
