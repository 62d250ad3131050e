#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tmb {

// The codes chosen by their numbers in the report, as in "1,3,7-9". Numbers
// are 64-bit wherever size_t is not, so that any number that names no code
// of a file is read, and refused as past its count, the same everywhere.
class CodeSelection {
public:
    // The selection, or nothing and error set to what is wrong with text.
    static std::optional<CodeSelection> parse(std::string_view text, std::string& error);

    bool contains(std::uint64_t number) const;
    // The highest number chosen, so that a number beyond the file shows.
    std::uint64_t highest() const;

private:
    // Sorted and without overlaps, so that contains is a binary search.
    void sortRanges();

    // First and last number of each range, both included.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> ranges_;
};

} // namespace tmb
