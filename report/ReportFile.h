#pragma once

#include "ByteSink.h"
#include "OutputFile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tmb {

// Writes a report so that it either replaces the target whole or leaves it
// untouched: the bytes go to a temporary file beside the target, which takes
// the target's place on commit. A symbolic link is followed, so the link
// stays and the file it names gets the report. A target that exists but is
// not a regular file (a device, a pipe) is written in place.
class ReportFile final : public ByteSink {
public:
    explicit ReportFile(std::filesystem::path target);
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;
    // Removes the temporary file unless commit succeeded.
    ~ReportFile() override;

    // Returns the system's reason on failure.
    std::optional<std::string> open();
    void write(std::string_view bytes) override;
    // Returns the reason of the first failure since open, if any.
    std::optional<std::string> commit();

private:
    bool flush();
    std::optional<std::string> fail(std::string reason);
    void discard();

    std::filesystem::path destination_;
    std::filesystem::path temporary_;
    OutputFile file_;
    std::optional<std::string> writeFailure_;
    std::string buffer_;
};

} // namespace tmb
