#pragma once

#include <string_view>

namespace tmb {

// Where a writer's bytes go: a safe save, or standard output.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

} // namespace tmb
