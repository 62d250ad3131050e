#pragma once

#include "files/ByteSink.h"

#include <filesystem>
#include <functional>

namespace tmb {

// Gives write's bytes to output through a safe save, and prints the one
// message of its failure. write returns false where its input failed part
// way, having shown why; the save is then given up, and a target that
// could not be put back is reported too, as is one given up for an
// exception, which goes on. True once output holds the bytes.
bool saveOutput(const std::filesystem::path& output, const std::function<bool(ByteSink&)>& write);

} // namespace tmb
