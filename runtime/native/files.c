// File builtins that need more than one C library call to be safe: reading a
// whole file, writing and appending, testing and measuring it, copying and
// renaming. Only regular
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
    // Room for the file, its end and one byte more, so that the read that
    // meets the end finds room and the whole file is not copied to grow.
    size_t capacity = (size_t)info.st_size + 2;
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

// A name for a new file beside `target`, hidden, made unique by the caller's
// attempt number; NULL when memory runs out.
static char* sibling_name(const char* target, unsigned attempt) {
    const char* slash = strrchr(target, '/');
    size_t folder = slash ? (size_t)(slash - target) + 1 : 0;
    size_t size = strlen(target) + 48;
    char* name = malloc(size);
    if (!name) return NULL;
    snprintf(name, size, "%.*s.%s.%ld-%u.tmp", (int)folder, target, target + folder, (long)getpid(), attempt);
    return name;
}

// Writes the whole text into a new file beside the target and renames it
// over the target only once every byte is there: a full disk leaves the old
// file as it was. The target keeps its permissions. -1 when the new file
// cannot be made; -2 when it was made but the text did not fit.
static int replace_through_sibling(const char* target, const char* text, const struct stat* old) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        char* name = sibling_name(target, attempt);
        if (!name) return -1;
        int fd = open(name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, old ? (old->st_mode & 07777) : 0666);
        if (fd < 0 && errno == EEXIST) {
            free(name);
            continue;
        }
        if (fd < 0) {
            free(name);
            return -1;
        }
        if (old) fchmod(fd, old->st_mode & 07777);
        int ok = write_all(fd, text, strlen(text));
        if (close(fd) != 0) ok = 0;
        if (ok && rename(name, target) == 0) {
            free(name);
            return 0;
        }
        unlink(name);
        free(name);
        return -2;
    }
    return -1;
}

static void cut_back(int fd, off_t size) {
    while (ftruncate(fd, size) != 0 && errno == EINTR) {
    }
}

// Writes in place: for devices and pipes, and where no file can be made
// beside the target. A file this call created is removed again on failure.
static int64_t write_in_place(const char* path, const char* text, int append) {
    struct stat before;
    int existed = stat(path, &before) == 0;
    int fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC | (append ? O_APPEND : O_TRUNC), 0666);
    if (fd < 0) return -1;
    struct stat opened;
    int regular = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode);
    int ok = write_all(fd, text, strlen(text));
    // An append that did not fit is cut back to what the file held.
    if (!ok && append && existed && regular) cut_back(fd, before.st_size);
    if (close(fd) != 0) ok = 0;
    if (!ok && !existed && regular) unlink(path);
    return ok ? 0 : -1;
}

// The write and append builtins: 0 when the whole text reached the file and
// it closed cleanly, -1 otherwise; a failure never leaves a file cut short.
int64_t zelvo_file_write(const char* path, const char* text, int32_t append) {
    if (!path || !text) return -1;
    if (append) return write_in_place(path, text, 1);
    struct stat link, info;
    int exists = stat(path, &info) == 0;
    if (exists && !S_ISREG(info.st_mode)) return write_in_place(path, text, 0);
    // A link is written through: the file it names is the one replaced.
    char* resolved = exists && lstat(path, &link) == 0 && S_ISLNK(link.st_mode) ? realpath(path, NULL) : NULL;
    int replaced = replace_through_sibling(resolved ? resolved : path, text, exists ? &info : NULL);
    free(resolved);
    if (replaced == 0) return 0;
    if (replaced == -2) return -1;
    return write_in_place(path, text, 0);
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
