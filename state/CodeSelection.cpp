/*
 * Turns a list such as "1,3,7-9" into inclusive number ranges and tells whether a number falls in
 * one. Parsing cuts the text at commas, checks each item as it comes and stops at the first bad
 * one. Once the last item is in, the ranges are sorted and merged, and both lookups depend on that
 * order.
 */
#include "CodeSelection.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace tmb {

namespace {

std::optional<std::uint64_t> codeNumber(std::string_view text) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) {
        return std::nullopt;
    }
    std::uint64_t number = 0;
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The text is all digits by now, so what fails here is a number too big for 64 bits.
    if (failure != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return number;
}

std::string quoted(std::string_view text) {
    std::string result(1, '"');
    result += text;
    result += '"';
    return result;
}

// One item of the list: a number, or two joined by a hyphen.
std::optional<std::pair<std::uint64_t, std::uint64_t>> range(std::string_view item,
                                                             std::string& error) {
    // Without a hyphen the whole item is the first number and also the last, so "5" becomes 5-5.
    // In "7-9-11" the second part is "9-11", which is no number, so the item is refused.
    const auto hyphen = item.find('-');
    const auto first = codeNumber(item.substr(0, hyphen));
    const auto last =
        hyphen == std::string_view::npos ? first : codeNumber(item.substr(hyphen + 1));
    if (!first || !last) {
        error = quoted(item) + " is neither a code number nor a range such as 7-9";
        return std::nullopt;
    }
    if (*first == 0) {
        error = quoted(item) + " names code 0, but codes count from 1";
        return std::nullopt;
    }
    if (*last < *first) {
        error = "the range " + quoted(item) + " ends before it begins";
        return std::nullopt;
    }
    return std::pair{*first, *last};
}

} // namespace

std::optional<CodeSelection> CodeSelection::parse(std::string_view text, std::string& error) {
    CodeSelection selection;
    std::size_t start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        const auto item =
            text.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const auto numbers = range(item, error);
        if (!numbers) {
            return std::nullopt;
        }
        selection.ranges_.push_back(*numbers);
        if (comma == std::string_view::npos) {
            selection.sortRanges();
            return selection;
        }
        // After a trailing comma this is the text's end, which gives an empty item that range
        // refuses.
        start = comma + 1;
    }
}

void CodeSelection::sortRanges() {
    std::sort(ranges_.begin(), ranges_.end());
    std::vector<std::pair<std::uint64_t, std::uint64_t>> merged;
    for (const auto& numbers : ranges_) {
        // 1-5 and 3-8 become 1-8, while 1-3 and 4-6 share no number and stay apart.
        if (!merged.empty() && numbers.first <= merged.back().second) {
            merged.back().second = std::max(merged.back().second, numbers.second);
        } else {
            merged.push_back(numbers);
        }
    }
    ranges_ = std::move(merged);
}

bool CodeSelection::contains(std::uint64_t number) const {
    // The first range that starts past number; only the one before it can hold number.
    const auto after =
        std::upper_bound(ranges_.begin(), ranges_.end(), number,
                         [](std::uint64_t n, const auto& numbers) { return n < numbers.first; });
    return after != ranges_.begin() && number <= std::prev(after)->second;
}

std::uint64_t CodeSelection::highest() const {
    // The last range ends highest because merging left no overlaps. There must be at least one
    // range, as parse ensures.
    return ranges_.back().second;
}

} // namespace tmb
