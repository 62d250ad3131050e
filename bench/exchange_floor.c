/* The floor of the export and import figures: does no more than any correct
 * companion must for a cheat file of ASCII descriptions. Export streams the
 * cheat file through one 1 MiB buffer and formats the codes' lines straight
 * into a 1 MiB output buffer; import streams the text file through one 1 MiB
 * buffer, parses its lines and writes the 28-byte records into a 1 MiB output
 * buffer. Either writes to a temporary file that is synced and renamed over
 * OUTPUT.
 *   exchange_floor export par|snes9x|retroarch CHEATFILE OUTPUT
 *   exchange_floor import par|snes9x|retroarch TEXTFILE OUTPUT */

#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* kIn is the largest multiple of 28 within 1 MiB: 37449 records, 1048572 bytes. A full buffer on
   export therefore never splits a record. A record's description field has kStored bytes, of which
   import fills at most kShown. */
enum { kIn = (1 << 20) / 28 * 28, kOut = 1 << 20, kRecord = 28, kShown = 18, kStored = 20 };
enum Format { kPar, kSnes9x, kRetroArch };

static char in[kIn];
static char out[kOut];
/* Bytes waiting in out. The append helpers do not check for room; the record loops make it
   beforehand. */
static size_t used;
static int output = -1;
static const char upper[] = "0123456789ABCDEF";
static const char lower[] = "0123456789abcdef";

/* write() may take only part of the buffer, so this goes on from where it stopped. used returns to
   0 only when all bytes are out. */
static int flush(void) {
    for (size_t done = 0; done < used;) {
        const ssize_t wrote = write(output, out + done, used - done);
        if (wrote <= 0) {
            return -1;
        }
        done += (size_t)wrote;
    }
    used = 0;
    return 0;
}

static void put(const char* text, size_t length) {
    memcpy(out + used, text, length);
    used += length;
}

#define PUT(literal) put(literal, sizeof literal - 1)

/* Emits exactly the given number of digits, highest first, zeros included: hex(0x7E, 4, upper)
   shifts by 12, 8, 4 and 0 and gives 007E. */
static void hex(unsigned value, int digits, const char* set) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out[used++] = set[value >> shift & 0xF];
    }
}

/* Digits come out lowest first, so they are filled in from the end of the array. The do loop makes
   0 print as one digit, and 24 places hold the 20 digits of the largest 64-bit value. */
static void decimal(unsigned long n) {
    char digits[24];
    size_t at = sizeof digits;
    do {
        digits[--at] = (char)('0' + n % 10);
        n /= 10;
    } while (n != 0);
    put(digits + at, sizeof digits - at);
}

static void exportCode(enum Format format, const unsigned char* r, unsigned long index) {
    const char* const text = (const char*)r + 8;
    /* A description that fills all 20 bytes has no NUL, so the search is bounded by the field. */
    const char* const nul = memchr(text, 0, kStored);
    const size_t length = nul == NULL ? kStored : (size_t)(nul - text);
    /* Stored low byte first: bytes 34 12 give 0x1234. */
    const unsigned address = (unsigned)(r[2] | r[3] << 8);
    /* The flag is inverted: bit 2 set means the code is off. */
    const int enabled = (r[0] & 4) == 0;
    switch (format) {
    /* With r[4] = 7E, address 1234 and r[1] = 63, the line starts "7E123463 :". An empty
       description leaves no trailing space. */
    case kPar:
        hex(r[4], 2, upper);
        hex(address, 4, upper);
        hex(r[1], 2, upper);
        PUT(" :");
        if (length > 0) {
            out[used++] = ' ';
            put(text, length);
        }
        out[used++] = '\n';
        break;
    case kSnes9x:
        /* A blank line separates blocks, so the first block has none before it. */
        if (index > 0) {
            out[used++] = '\n';
        }
        PUT("cheat\n  name:");
        if (length > 0) {
            out[used++] = ' ';
            put(text, length);
        }
        PUT("\n  code: ");
        hex(r[4], 2, lower);
        hex(address, 4, lower);
        out[used++] = '=';
        hex(r[1], 2, lower);
        out[used++] = '\n';
        if (enabled) {
            PUT("  enable\n");
        }
        break;
    case kRetroArch:
        PUT("\ncheat");
        decimal(index);
        PUT("_desc = \"");
        put(text, length);
        PUT("\"\ncheat");
        decimal(index);
        PUT("_code = \"");
        hex(r[4], 2, upper);
        hex(address, 4, upper);
        hex(r[1], 2, upper);
        PUT("\"\ncheat");
        decimal(index);
        if (enabled) {
            PUT("_enable = true\n");
        } else {
            PUT("_enable = false\n");
        }
        break;
    }
}

static int readFully(int fd, char* to, size_t want) {
    for (size_t got = 0; got < want;) {
        const ssize_t r = read(fd, to + got, want - got);
        if (r <= 0) {
            return -1;
        }
        got += (size_t)r;
    }
    return 0;
}

static int exportCodes(enum Format format, int input, off_t size) {
    /* Division drops an incomplete record at the end of the file, here and in the loop below. */
    const unsigned long codes = (unsigned long)(size / kRecord);
    if (format == kRetroArch) {
        PUT("cheats = ");
        decimal(codes);
        out[used++] = '\n';
    }
    unsigned long index = 0;
    for (off_t left = size / kRecord * kRecord; left > 0;) {
        const size_t want = left < kIn ? (size_t)left : kIn;
        if (readFully(input, in, want) != 0) {
            return -1;
        }
        left -= (off_t)want;
        for (size_t at = 0; at < want; at += kRecord) {
            /* The longest entry is RetroArch's: 82 bytes of text, code and description plus three
               indexes of up to 20 digits, 142 in all. Leaving 256 free therefore covers any
               format. */
            if (kOut - used < 256 && flush() != 0) {
                return -1;
            }
            exportCode(format, (const unsigned char*)in + at, index++);
        }
    }
    return 0;
}

static unsigned hexValue(const char* text, int digits) {
    unsigned value = 0;
    for (int i = 0; i < digits; ++i) {
        const char c = text[i];
        /* Setting bit 0x20 lowers a letter's case, so 'A' and 'a' both give 10. Characters are not
           checked, so callers must pass hex digits. */
        value = value << 4 | (unsigned)(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return value;
}

/* The code being read: its description and code, written when complete. */
static struct {
    const char* text;
    size_t length;
    unsigned code;
    int enabled;
    int started;
} code;

static void setCode(const char* digits, int snes9x) {
    /* Both layouts end as the same 32 bits. For snes9x, "7e1234=63" gives 0x7E1234 shifted up by
       8, then the two digits after the equals sign: 0x7E123463, just what the eight digits
       "7E123463" give. */
    code.code = snes9x ? hexValue(digits, 6) << 8 | hexValue(digits + 7, 2) : hexValue(digits, 8);
}

/* Reverses the field layout exportCode reads: the lowest byte of the code goes to r[1], the next
   two to the address and the top one to r[4]. Clearing the record first pads the description with
   NULs. */
static int writeRecord(void) {
    if (kOut - used < kRecord && flush() != 0) {
        return -1;
    }
    unsigned char* const r = (unsigned char*)out + used;
    memset(r, 0, kRecord);
    r[0] = code.enabled ? 0 : 4;
    r[1] = (unsigned char)code.code;
    r[2] = (unsigned char)(code.code >> 8);
    r[3] = (unsigned char)(code.code >> 16);
    r[4] = (unsigned char)(code.code >> 24);
    memcpy(r + 8, code.text, code.length < kShown ? code.length : kShown);
    used += kRecord;
    return 0;
}

/* The description is copied before the buffer it points into moves on. */
static char description[4096];

/* Needed because a snes9x block is written only when the next one starts, by which time
   importCodes may have refilled the buffer. */
static void setDescription(const char* text, size_t length) {
    if (length > sizeof description) {
        length = sizeof description;
    }
    memcpy(description, text, length);
    code.text = description;
    code.length = length;
}

static int importLine(enum Format format, const char* line, size_t length) {
    switch (format) {
    case kPar:
        setCode(line, 0);
        /* Eight digits and " : " make 11 characters. A line without a description is only 10 long
           and gives length 0. */
        setDescription(line + 11, length > 11 ? length - 11 : 0);
        code.enabled = 1;
        return writeRecord();
    case kSnes9x:
        /* A block has no end mark, so the next "cheat" line writes the one before it, and
           importCodes writes the last. Each block starts disabled because only an "  enable" line
           turns it on. */
        if (length == 5 && memcmp(line, "cheat", 5) == 0) {
            if (code.started && writeRecord() != 0) {
                return -1;
            }
            code.started = 1;
            code.enabled = 0;
        } else if (length >= 7 && memcmp(line, "  name:", 7) == 0) {
            setDescription(line + 8, length > 8 ? length - 8 : 0);
        } else if (length >= 8 && memcmp(line, "  code: ", 8) == 0) {
            setCode(line + 8, 1);
        } else if (length == 8 && memcmp(line, "  enable", 8) == 0) {
            code.enabled = 1;
        }
        return 0;
    case kRetroArch: {
        /* The first underscore follows the index, so later ones inside a description do no harm.
           The "cheats = N" line has none and is skipped. */
        const char* const underscore = memchr(line, '_', length);
        if (underscore == NULL) {
            return 0;
        }
        const char* const value = underscore + 1;
        const size_t rest = length - (size_t)(value - line);
        if (rest > 8 && memcmp(value, "desc = \"", 8) == 0) {
            /* Nine characters go: the eight of the prefix and the closing quote. An empty
               description has rest = 9 and gives length 0. */
            setDescription(value + 8, rest - 9);
        } else if (rest > 8 && memcmp(value, "code = \"", 8) == 0) {
            setCode(value + 8, 0);
        } else if (rest > 9 && memcmp(value, "enable = ", 9) == 0) {
            /* The enable line comes last in an exported entry, so it completes the record. */
            code.enabled = value[9] == 't';
            return writeRecord();
        }
        return 0;
    }
    }
    return 0;
}

/* Lines may straddle two reads. kept counts the bytes of an unfinished line moved to the front of
   the buffer, and the next read lands right behind them. */
static int importCodes(enum Format format, int input, off_t size) {
    size_t kept = 0;
    for (off_t left = size; left > 0 || kept > 0;) {
        const size_t want = (size_t)(left < (off_t)(kIn - kept) ? left : (off_t)(kIn - kept));
        if (readFully(input, in + kept, want) != 0) {
            return -1;
        }
        left -= (off_t)want;
        const size_t filled = kept + want;
        size_t at = 0;
        for (;;) {
            const char* const end = memchr(in + at, '\n', filled - at);
            if (end == NULL) {
                break;
            }
            if (importLine(format, in + at, (size_t)(end - (in + at))) != 0) {
                return -1;
            }
            at = (size_t)(end - in) + 1;
        }
        kept = filled - at;
        memmove(in, in + at, kept);
        /* With nothing left to read, the remainder is a last line without a newline. */
        if (left == 0 && kept > 0) {
            if (importLine(format, in, kept) != 0) {
                return -1;
            }
            kept = 0;
        }
    }
    if (format == kSnes9x && code.started) {
        return writeRecord();
    }
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s export|import par|snes9x|retroarch INPUT OUTPUT\n", argv[0]);
        return 2;
    }
    const int exporting = strcmp(argv[1], "export") == 0;
    const enum Format format = strcmp(argv[2], "par") == 0      ? kPar
                               : strcmp(argv[2], "snes9x") == 0 ? kSnes9x
                                                                : kRetroArch;
    const int input = open(argv[3], O_RDONLY);
    const off_t size = input < 0 ? -1 : lseek(input, 0, SEEK_END);
    if (size < 0 || lseek(input, 0, SEEK_SET) != 0) {
        return 1;
    }
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.tmp", argv[4]);
    output = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (output < 0) {
        return 1;
    }
    const int failed =
        exporting ? exportCodes(format, input, size) : importCodes(format, input, size);
    /* The order matters: the remaining bytes are written and synced before the rename, so OUTPUT
       is replaced only by a complete file. A failure at any step skips those after it. */
    if (failed != 0 || flush() != 0 || fsync(output) != 0 || close(output) != 0 ||
        rename(temporary, argv[4]) != 0) {
        return 1;
    }
    return 0;
}
