/* The baseline of the companion's whole-process figures: a careful C program
 * that reads the cheat file whole and formats each report line with one
 * snprintf, written through stdio to standard output, or with -o to a
 * temporary file that is synced and renamed over REPORT.
 *   snprintf_report CHEATFILE [-o REPORT] */

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static const char header[] = "Tallowmerebrook v1.2    \r\nby: Quorn_Wimble, Oskelt\r\n"
                             WEB_ADDRESS "\r\n\r\n"
                             "No.  Description           Decimal    Hex\r\n"
                             "-------------------------------------------\r\n";

static char* readWhole(const char* path, long* size) {
    FILE* in = fopen(path, "rb");
    if (in == NULL || fseek(in, 0, SEEK_END) != 0 || (*size = ftell(in)) < 0) {
        return NULL;
    }
    rewind(in);
    char* bytes = malloc((size_t)*size + 1);
    if (bytes == NULL || fread(bytes, 1, (size_t)*size, in) != (size_t)*size) {
        return NULL;
    }
    fclose(in);
    return bytes;
}

static void writeLines(const char* bytes, long records, FILE* out) {
    char line[128];
    for (long i = 0; i < records; ++i) {
        const unsigned char* record = (const unsigned char*)bytes + i * 28;
        const unsigned offset = (unsigned)(record[2] | record[3] << 8) + 3091;
        char description[19];
        memcpy(description, record + 8, 18);
        description[18] = '\0';
        char hex[8];
        int digits = snprintf(hex, sizeof hex, "%X", offset);
        if (strlen(description) == 0) {
            strcpy(description, "N/A");
        }
        const int length = snprintf(line, sizeof line, "%03ld  %-18s    %-10u %s%-*s\r\n", i + 1,
                                    description, offset, digits % 2 ? "0" : "",
                                    digits % 2 ? 9 : 10, hex);
        fwrite(line, 1, (size_t)length, out);
    }
}

int main(int argc, char** argv) {
    long size = 0;
    char* bytes = argc > 1 ? readWhole(argv[1], &size) : NULL;
    if (bytes == NULL) {
        return 1;
    }
    const char* report = argc > 3 && strcmp(argv[2], "-o") == 0 ? argv[3] : NULL;
    char temporary[4096];
    FILE* out = stdout;
    if (report != NULL) {
        snprintf(temporary, sizeof temporary, "%s.tmp", report);
        out = fopen(temporary, "wb");
        if (out == NULL) {
            return 1;
        }
    }
    fwrite(header, 1, sizeof header - 1, out);
    writeLines(bytes, size / 28, out);
    if (fflush(out) != 0) {
        return 1;
    }
    if (report != NULL && (fsync(fileno(out)) != 0 || fclose(out) != 0 ||
                           rename(temporary, report) != 0)) {
        return 1;
    }
    free(bytes);
    return 0;
}
