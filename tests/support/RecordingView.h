#pragma once

#include "extract/CodeView.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tmb::test {

// Records every operation extractCodes makes, in order, as one line each:
// "count N", "clear", "row <bytes>", "message <title>|<icon>|<text>".
class RecordingView final : public CodeView {
public:
    void setCountText(std::string_view text) override;
    void clearCodes() override;
    void appendCodeRow(std::string_view row) override;
    void showMessage(const Message& message) override;

    std::vector<std::string> operations;
};

std::string messageLine(const Message& message);

// The operations that extractCodes makes on a fresh view for the file at path.
std::vector<std::string> extractOperations(const std::filesystem::path& path);

} // namespace tmb::test
