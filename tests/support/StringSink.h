#pragma once

#include "files/ByteSink.h"

#include <string>
#include <string_view>

namespace tmb::test {

// Collects what the report writer writes, to compare it whole.
class StringSink final : public ByteSink {
public:
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
};

} // namespace tmb::test
