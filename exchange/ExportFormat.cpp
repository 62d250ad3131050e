/*
 * Finds an export format by its name in a small table, ignoring case.
 */
#include "ExportFormat.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tmb {

namespace {

constexpr std::array<std::pair<std::string_view, ExportFormat>, 3> kFormatNames{{
    {"par", ExportFormat::Par},
    {"snes9x", ExportFormat::Snes9x},
    {"retroarch", ExportFormat::RetroArch},
}};

} // namespace

std::optional<ExportFormat> exportFormatNamed(std::string_view name) {
    const auto sameLetter = [](char a, char b) {
        // tolower is undefined for negative values other than EOF, hence the casts.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    for (const auto& [known, format] : kFormatNames) {
        // Given both ends, equal compares lengths too, so "pa" does not match "par".
        if (std::equal(name.begin(), name.end(), known.begin(), known.end(), sameLetter)) {
            return format;
        }
    }
    return std::nullopt;
}

} // namespace tmb
