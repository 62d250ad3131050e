#pragma once

#include <string>
#include <string_view>

namespace tmb {

// Where a writer's bytes go: a safe save, standard output, or memory. An
// interface only, so that the web build, which has no file layer, takes it
// too.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual void write(std::string_view bytes) = 0;
};

// Appends the bytes to a string of the caller's.
class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& bytes) : bytes_(bytes) {}
    void write(std::string_view bytes) override { bytes_ += bytes; }

private:
    std::string& bytes_;
};

} // namespace tmb
