/* The floor that formats nothing: streams the cheat file in through one
 * 1 MiB buffer and writes as many bytes as its report holds out through one
 * reused 1 MiB buffer, to standard output, or with -o to a temporary file
 * that is synced, renamed over REPORT, and whose folder is synced. No
 * companion can take less, whatever its formatting costs.
 *   unformatted_floor CHEATFILE [-o REPORT] */

#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

enum { kChunk = (1 << 20) / 28 * 28, kOut = 1 << 20 };

/* The six header lines, and each line's number, two spaces, row and CR LF. */
enum { kHeaderSize = 26 + 26 + sizeof WEB_ADDRESS - 1 + 2 + 2 + 43 + 45, kLineSize = 2 + 43 + 2 };

static char in[kChunk];
static char out[kOut];

static int writeAll(int fd, size_t size) {
    for (size_t done = 0; done < size;) {
        const ssize_t wrote = write(fd, out + done, size - done);
        if (wrote <= 0) {
            return -1;
        }
        done += (size_t)wrote;
    }
    return 0;
}

/* The bytes of the report lines numbered first to last (from 1). */
static unsigned long long linesSize(unsigned long long first, unsigned long long last) {
    unsigned long long size = (last - first + 1) * kLineSize;
    unsigned long long digits = 3;
    for (unsigned long long limit = 1000;; limit *= 10, ++digits) {
        const unsigned long long from = first;
        const unsigned long long to = last < limit - 1 ? last : limit - 1;
        if (from <= to) {
            size += (to - from + 1) * digits;
        }
        if (last < limit) {
            return size;
        }
        if (first < limit) {
            first = limit;
        }
    }
}

static int syncFolderOf(const char* path) {
    char copy[4096];
    snprintf(copy, sizeof copy, "%s", path);
    const int folder = open(dirname(copy), O_RDONLY | O_DIRECTORY);
    if (folder < 0) {
        return -1;
    }
    const int synced = fsync(folder);
    return close(folder) != 0 ? -1 : synced;
}

int main(int argc, char** argv) {
    const int input = argc > 1 ? open(argv[1], O_RDONLY) : -1;
    const off_t size = input < 0 ? -1 : lseek(input, 0, SEEK_END);
    if (size < 0 || lseek(input, 0, SEEK_SET) != 0) {
        return 1;
    }
    const char* report = argc > 3 && strcmp(argv[2], "-o") == 0 ? argv[3] : NULL;
    char temporary[4096];
    int output = 1;
    if (report != NULL) {
        snprintf(temporary, sizeof temporary, "%s.tmp", report);
        output = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (output < 0) {
            return 1;
        }
    }
    unsigned long long owed = kHeaderSize;
    unsigned long long lines = 0;
    for (off_t left = size / 28 * 28; left > 0;) {
        const size_t want = left < kChunk ? (size_t)left : kChunk;
        size_t got = 0;
        while (got < want) {
            const ssize_t r = read(input, in + got, want - got);
            if (r <= 0) {
                return 1;
            }
            got += (size_t)r;
        }
        left -= (off_t)want;
        owed += linesSize(lines + 1, lines + want / 28);
        lines += want / 28;
        for (; owed >= kOut; owed -= kOut) {
            if (writeAll(output, kOut) != 0) {
                return 1;
            }
        }
    }
    if (writeAll(output, (size_t)owed) != 0) {
        return 1;
    }
    if (report != NULL && (fsync(output) != 0 || close(output) != 0 ||
                           rename(temporary, report) != 0 || syncFolderOf(report) != 0)) {
        return 1;
    }
    return 0;
}
