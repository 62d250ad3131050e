#include "ExtractCodes.h"

#include "CheatFile.h"
#include "CodeRowFormat.h"
#include "Digits.h"

#include <span>

namespace tmb {

namespace {

void setCount(CodeView& view, std::size_t count) {
    DigitBuffer digits{};
    view.setCountText(digitsOf(count, 10, digits));
}

} // namespace

Message emptyFileMessage() {
    return {std::string(kEmptyFileText), std::string(kErrorTitle), MessageIcon::Critical};
}

void extractCodes(const std::filesystem::path& path, CodeView& view,
                  const std::function<void()>& afterLengthTaken) {
    const CheatFileBytes file = readCheatFile(path, afterLengthTaken);
    if (file.failure) {
        view.showMessage(*file.failure);
        return;
    }
    if (file.size == 0) {
        view.showMessage(emptyFileMessage());
        return;
    }

    const std::size_t count = file.size / kRecordSize;
    setCount(view, count);
    view.clearCodes();
    CodeRowBytes row;
    for (std::size_t i = 0; i < count; ++i) {
        const std::span<const char, kRecordSize> record(file.data.get() + i * kRecordSize,
                                                        kRecordSize);
        writeCodeRow(record, row.data());
        view.appendCodeRow(std::string_view(row.data(), row.size()));
    }
}

} // namespace tmb
