/*
 * Saves a finished string with one fwrite, as a baseline for timing.
 */
#include "OneFwrite.h"

#include <cstdio>
#include <unistd.h>

namespace tmb::bench {

void writeWithOneFwrite(const std::filesystem::path& path, const std::string& bytes, bool sync) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    // fsync covers only what has left the stdio buffer, so fflush comes first.
    if (sync) {
        std::fflush(file);
        ::fsync(::fileno(file));
    }
    std::fclose(file);
}

} // namespace tmb::bench
