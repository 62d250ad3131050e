#pragma once

#include <QString>
#include <filesystem>

namespace tmb {

// A path typed or chosen in the window, as the file system names it.
std::filesystem::path toPath(const QString& text);

} // namespace tmb
