/* The floor of the companion's whole-process figures: streams the cheat file
 * through one 1 MiB buffer and writes the report's bytes, formatted straight
 * into a 1 MiB output buffer, to standard output, or with -o to a temporary
 * file that is synced and renamed over REPORT. It does no more than any
 * correct companion must.
 *   streaming_floor CHEATFILE [-o REPORT] */

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* kChunk is a whole number of 28-byte records, so no record is split between reads. */
enum { kChunk = (1 << 20) / 28 * 28, kOut = 1 << 20 };

static const char header[] = "Tallowmerebrook v1.2    \r\nby: Quorn_Wimble, Oskelt\r\n"
                             WEB_ADDRESS "\r\n\r\n"
                             "No.  Description           Decimal    Hex\r\n"
                             "-------------------------------------------\r\n";
static const char hexDigits[] = "0123456789ABCDEF";
static char in[kChunk];
static char out[kOut];
static size_t used;

static int flush(int fd) {
    for (size_t done = 0; done < used;) {
        const ssize_t wrote = write(fd, out + done, used - done);
        if (wrote <= 0) {
            return -1;
        }
        done += (size_t)wrote;
    }
    used = 0;
    return 0;
}

/* The digit pairs "00" to "99", filled in by main before any line is formatted; the pair for n
   starts at 2 * n. */
static char pairs[200];

/* Works backwards two digits at a time, then pads to at least three: 1234 places "34" and then
   "12", while 7 becomes "007". Returns the length, which grows past three from 1000 on. */
static size_t number(unsigned long n, char* to) {
    char digits[24];
    char* const end = digits + sizeof digits;
    char* start = end;
    while (n >= 100) {
        start -= 2;
        memcpy(start, pairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        start -= 2;
        memcpy(start, pairs + 2 * n, 2);
    } else {
        *--start = (char)('0' + n);
    }
    while (end - start < 3) {
        *--start = '0';
    }
    memcpy(to, start, (size_t)(end - start));
    return (size_t)(end - start);
}

static void line(const unsigned char* record, unsigned long n) {
    char* to = out + used;
    size_t length = number(n, to);
    memcpy(to + length, "  ", 2);
    char* row = to + length + 2;
    /* The row is 43 blanks with the description at 0, the decimal at 22 and the hex at 33. Fields
       only overwrite blanks, so they need no padding of their own. */
    memset(row, ' ', 43);
    const unsigned char* nul = memchr(record + 8, 0, 18);
    const size_t text = nul == NULL ? 18 : (size_t)(nul - (record + 8));
    memcpy(row, text == 0 ? (const unsigned char*)"N/A" : record + 8, text == 0 ? 3 : text);
    unsigned offset = (unsigned)(record[2] | record[3] << 8) + 3091;
    char* decimal = row + 22;
    /* offset lies between 3091 and 68626, so it has four or five digits. 68626 writes "6", then
       "86" and "26" from the pairs table. */
    if (offset >= 10000) {
        *decimal++ = (char)('0' + offset / 10000);
    }
    const unsigned rest = offset % 10000;
    memcpy(decimal, pairs + 2 * (rest / 100), 2);
    memcpy(decimal + 2, pairs + 2 * (rest % 100), 2);
    char* hex = row + 33;
    /* Hex is padded to an even number of digits. Past 0xFFFF the fifth digit can only be 1, so
       "01" goes first: 68626 gives "010C12", and 3091 gives "0C13". */
    if (offset >= 0x10000) {
        *hex++ = '0';
        *hex++ = '1';
    }
    for (int shift = 12; shift >= 0; shift -= 4) {
        *hex++ = hexDigits[offset >> shift & 0xF];
    }
    memcpy(row + 43, "\r\n", 2);
    used += length + 2 + 45;
}

int main(int argc, char** argv) {
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = (char)('0' + i / 10);
        pairs[2 * i + 1] = (char)('0' + i % 10);
    }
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
    memcpy(out, header, sizeof header - 1);
    used = sizeof header - 1;
    unsigned long n = 0;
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
        for (size_t at = 0; at < want; at += 28) {
            /* A line takes 47 bytes besides its number, which has at most 20 digits, so 80 free
               bytes are enough. */
            if (kOut - used < 80 && flush(output) != 0) {
                return 1;
            }
            line((const unsigned char*)in + at, ++n);
        }
    }
    if (flush(output) != 0) {
        return 1;
    }
    /* Syncing before the rename means REPORT is replaced only by complete data; standard output
       skips all three steps. */
    if (report != NULL && (fsync(output) != 0 || close(output) != 0 ||
                           rename(temporary, report) != 0)) {
        return 1;
    }
    return 0;
}
