#pragma once

// The operations through which the report writer reads the window: the two
// paths, the codes list with its selection, and the message box.

#include "text/Message.h"

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace tmb {

class ReportView {
public:
    virtual ~ReportView() = default;

    virtual std::filesystem::path outputPath() const = 0;
    // The cheat file, which the report must never replace.
    virtual std::filesystem::path inputPath() const = 0;
    // The cheat file the list came from, which the report must never replace
    // either; empty when it is the input path or not known.
    virtual std::filesystem::path listedPath() const { return {}; }
    virtual std::size_t rowCount() const = 0;
    virtual void selectRow(std::size_t row) = 0;
    // Bytes of the selected row, valid until the next call on the view.
    virtual std::string_view selectedRowText() const = 0;
    virtual void showMessage(const Message& message) = 0;
};

} // namespace tmb
