#include "ImportedCheatFile.h"

#include "CheatEntry.h"
#include "CodeList.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tmb {

namespace {

// Records of one code gathered before they go to the sink.
constexpr std::size_t kRecordsAtOnce = 16;

} // namespace

FittedDescription fitDescription(std::string_view utf8, CodePage page) {
    const auto kept = utf8.substr(0, utf8.find('\0'));
    FittedDescription fitted;
    if (readsAsciiUnchanged(page) && isAscii(kept)) {
        // Straight into the record's bytes: most descriptions are ASCII, and
        // one longer than a short string would cost an allocation.
        fitted.size = static_cast<std::uint8_t>(std::min(kept.size(), kDescriptionSize));
        std::copy_n(kept.begin(), fitted.size, fitted.bytes.begin());
        fitted.cut = kept.size() < utf8.size() || kept.size() > kDescriptionSize;
        return fitted;
    }
    const EncodedText encoded = encodeText(kept, page, kDescriptionSize);
    fitted.size = static_cast<std::uint8_t>(std::min(encoded.bytes.size(), kDescriptionSize));
    std::copy_n(encoded.bytes.begin(), fitted.size, fitted.bytes.begin());
    fitted.cut = encoded.cut || kept.size() < utf8.size();
    fitted.replaced = encoded.replaced > 0;
    return fitted;
}

void CheatFileWriter::take(std::span<const CodePart> parts, const FittedDescription& description,
                           bool enabled) {
    cut_ += description.cut ? 1 : 0;
    replaced_ += description.replaced ? 1 : 0;
    // Every part's record differs only in its code, so the description and
    // flag are laid out once, and the records go out in one write.
    CheatEntry entry;
    entry.enabled = enabled;
    std::array<char, kRecordSize> first{};
    writeCheatRecord(entry, first);
    std::copy_n(description.bytes.begin(), description.size,
                first.begin() + static_cast<std::ptrdiff_t>(kDescriptionOffset));
    std::array<char, kRecordSize * kRecordsAtOnce> records;
    std::size_t held = 0;
    for (const CodePart& part : parts) {
        char* record = records.data() + held * kRecordSize;
        std::copy(first.begin(), first.end(), record);
        record[kValueOffset] = static_cast<char>(part.value);
        record[kAddressOffset] = static_cast<char>(part.address & 0xFF);
        record[kAddressOffset + 1] = static_cast<char>(part.address >> 8);
        record[kBankOffset] = static_cast<char>(part.bank);
        if (++held == kRecordsAtOnce) {
            out_.write(std::string_view(records.data(), held * kRecordSize));
            held = 0;
        }
        ++records_;
    }
    if (held > 0) {
        out_.write(std::string_view(records.data(), held * kRecordSize));
    }
}

ImportedCheatFile importCheatFile(std::string_view text, CodePage page) {
    ImportedCheatFile file;
    StringSink records(file.records);
    CheatFileWriter writer(records);
    CodeListReader reader(writer, page, text.size());
    reader.take(text);
    file.summary = reader.finish();
    if (file.summary.failure) {
        file.records.clear();
    }
    file.cut = writer.cut();
    file.replaced = writer.replaced();
    return file;
}

} // namespace tmb
