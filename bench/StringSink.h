#pragma once

#include "files/ByteSink.h"

#include <string>

namespace tmb::bench {

// Collects the report's bytes, for the baselines that write them at once.
class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
};

} // namespace tmb::bench
