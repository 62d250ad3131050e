/*
 * Checks the output against each protected file in turn through isSameFile, stopping at the first
 * match; an empty list gives false.
 */
#include "SameFile.h"

#include <algorithm>

namespace tmb {

bool isSameFileAsAny(const std::filesystem::path& output,
                     std::span<const std::filesystem::path> protectedFiles) {
    return std::any_of(protectedFiles.begin(), protectedFiles.end(),
                       [&output](const auto& file) { return isSameFile(output, file); });
}

} // namespace tmb
