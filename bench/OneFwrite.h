#pragma once

#include <filesystem>
#include <string>

namespace tmb::bench {

// The plain way to save a report: the finished bytes with one fwrite; with
// sync, also flushed to the disk, as the report writer does before it puts
// the report in place.
void writeWithOneFwrite(const std::filesystem::path& path, const std::string& bytes, bool sync);

} // namespace tmb::bench
