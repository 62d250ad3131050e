#pragma once

#include "CodeView.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace tmb {

inline constexpr std::string_view kEmptyFileText = "The selected file is empty";
// What Extract Codes says with no cheat file chosen.
inline constexpr std::string_view kSelectFileText = "Please select a file.";

// What a cheat file of no bytes at all gets.
Message emptyFileMessage();

// Why a cheat file shorter than one record gives no code to the modes that
// need one.
std::string noWholeRecordText(const std::filesystem::path& path, std::uint64_t size);

// Sets the view's count caption to count.
void setCodeCount(CodeView& view, std::size_t count);
// Appends one row per whole record of piece; a partial record at its end is
// left out.
void appendCodeRowsOf(std::span<const char> piece, CodeView& view);

// The cheat file's bytes as extractCodes reads a file: a message when there
// are none, otherwise the count of whole records, the codes cleared and one
// row per record.
void extractCodes(std::span<const char> bytes, CodeView& view);

} // namespace tmb
