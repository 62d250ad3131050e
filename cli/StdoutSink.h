#pragma once

#include "files/ByteSink.h"

namespace tmb {

// Report bytes to standard output, exactly as written (no line-end changes).
class StdoutSink final : public ByteSink {
public:
    StdoutSink();
    void write(std::string_view bytes) override;
    // Flushes; false when any write failed.
    bool finish();
};

} // namespace tmb
