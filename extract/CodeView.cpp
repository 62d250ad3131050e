/*
 * Formats a record into a local buffer and passes it on as bytes, for views without their own
 * override.
 */
#include "CodeView.h"

#include "CodeRowFormat.h"

namespace tmb {

void CodeView::appendCodeRowOf(std::span<const char, kRecordSize> record) {
    CodeRowBytes row;
    writeCodeRow(record, row.data());
    appendCodeRow(std::string_view(row.data(), row.size()));
}

} // namespace tmb
