#pragma once

#include <cstddef>

namespace tmb::test {

// Number of file descriptors this process has open.
std::size_t openFileCount();

} // namespace tmb::test
