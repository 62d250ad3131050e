#include "RetroArchCheatReader.h"

#include "TextLines.h"
#include "text/Digits.h"

#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tmb {

namespace {

struct Setting {
    std::string_view key;
    std::string_view value;
};

// Nothing, with why set, when the line is not a setting.
std::optional<Setting> settingOf(std::string_view line, std::string& why) {
    why = "a line is \"key = value\" or a comment";
    const auto equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    const auto key = withoutBlanks(line.substr(0, equals));
    auto value = withoutBlanks(line.substr(equals + 1));
    if (value.starts_with('"')) {
        const auto last = value.rfind('"');
        if (last == 0) {
            why = "the value has no closing \"";
            return std::nullopt;
        }
        value = value.substr(1, last - 1);
    }
    if (key.empty()) {
        return std::nullopt;
    }
    return Setting{key, value};
}

std::optional<std::size_t> numberOf(std::string_view digits) {
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return number;
}

struct Entry {
    std::size_t firstLine = 0;
    std::optional<std::vector<CodePart>> parts;
    std::optional<std::string_view> description;
    std::optional<bool> enabled;
};

// "cheat12_desc" as 12 and "desc"; nothing for any other key.
std::optional<std::pair<std::size_t, std::string_view>> entryKey(std::string_view key) {
    if (!key.starts_with("cheat")) {
        return std::nullopt;
    }
    key.remove_prefix(5);
    const auto underscore = key.find('_');
    const auto index = numberOf(key.substr(0, underscore));
    if (!index || underscore == std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{*index, key.substr(underscore + 1)};
}

class SettingReader {
public:
    explicit SettingReader(ImportedCodes& result) : result_(result) {}

    bool take(std::size_t line, std::string_view text) {
        if (isBlankOrComment(text)) {
            return true;
        }
        std::string why;
        const auto setting = settingOf(text, why);
        if (!setting) {
            return fail(line, std::move(why));
        }
        if (!count_) {
            return takeCount(line, *setting);
        }
        if (setting->key == "cheats") {
            return fail(line, "the count of cheats is given a second time");
        }
        const auto key = entryKey(setting->key);
        if (!key) {
            return true;
        }
        if (key->first >= *count_) {
            return fail(line, "cheat " + decimal(key->first) +
                                  " is past the count, cheats = " + decimal(*count_));
        }
        return takeField(line, entries_[key->first], key->second, setting->value);
    }

    bool finish() {
        for (std::size_t i = 0; i < count_.value_or(0); ++i) {
            const auto found = entries_.find(i);
            if (found == entries_.end() || !found->second.parts) {
                return fail(found == entries_.end() ? countLine_ : found->second.firstLine,
                            "cheat " + decimal(i) + " has no code (cheat" + decimal(i) + "_code)");
            }
            Entry& entry = found->second;
            result_.codes.push_back({std::move(*entry.parts),
                                     std::string(entry.description.value_or("")),
                                     entry.enabled.value_or(false)});
        }
        return true;
    }

private:
    bool takeCount(std::size_t line, const Setting& setting) {
        if (setting.key != "cheats") {
            return fail(line, "a RetroArch cheat file starts with \"cheats = N\"");
        }
        count_ = numberOf(setting.value);
        if (!count_) {
            return fail(line, "the count of cheats \"" + std::string(setting.value) +
                                  "\" is not a number");
        }
        countLine_ = line;
        return true;
    }

    bool takeField(std::size_t line, Entry& entry, std::string_view field, std::string_view value) {
        if (entry.firstLine == 0) {
            entry.firstLine = line;
        }
        if (field == "code") {
            return takeCode(line, entry, value);
        }
        if (field == "desc") {
            return once(line, entry.description, value);
        }
        if (field == "enable") {
            if (value != "true" && value != "false") {
                return fail(line,
                            "cheat enable is true or false, not \"" + std::string(value) + "\"");
            }
            return once(line, entry.enabled, value == "true");
        }
        return true;
    }

    template <typename T> bool once(std::size_t line, std::optional<T>& field, T value) {
        if (field) {
            return fail(line, "this setting is given a second time");
        }
        field = value;
        return true;
    }

    bool takeCode(std::size_t line, Entry& entry, std::string_view value) {
        if (entry.parts) {
            return fail(line, "this setting is given a second time");
        }
        std::string error;
        entry.parts = parseCode(value, error);
        return entry.parts || fail(line, error);
    }

    bool fail(std::size_t line, std::string reason) {
        result_.failure = ImportFailure{line, std::move(reason)};
        return false;
    }

    ImportedCodes& result_;
    std::optional<std::size_t> count_;
    std::size_t countLine_ = 0;
    std::map<std::size_t, Entry> entries_;
};

} // namespace

ImportedCodes readRetroArchCheatFile(std::span<const std::string_view> lines) {
    return readLinesWith<SettingReader>(lines);
}

} // namespace tmb
