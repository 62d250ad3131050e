#include "ImportedCheatFile.h"

#include "CheatEntry.h"
#include "CodeList.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace tmb {

namespace {

class StringSink final : public ByteSink {
public:
    explicit StringSink(std::string& text) : text_(text) {}
    void write(std::string_view bytes) override { text_ += bytes; }

private:
    std::string& text_;
};

} // namespace

FittedDescription fitDescription(std::string_view utf8, CodePage page) {
    const auto kept = utf8.substr(0, utf8.find('\0'));
    const EncodedText encoded = encodeText(kept, page, kDescriptionSize);
    FittedDescription fitted;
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
    CheatEntry entry;
    entry.enabled = enabled;
    entry.description = description.text();
    std::array<char, kRecordSize> record{};
    for (const CodePart& part : parts) {
        entry.bank = part.bank;
        entry.address = part.address;
        entry.value = part.value;
        writeCheatRecord(entry, record);
        out_.write(std::string_view(record.data(), record.size()));
        ++records_;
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
