/*
 * Passes notices to a replaceable output function, held in an atomic so that one thread can change
 * it while another sends a line.
 */
#include "Notice.h"

#include "text/EscapedText.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace tmb {

namespace {

void printToStandardError(std::string_view text) {
    std::fprintf(stderr, "%s\n", escapeControlCharacters(text).c_str());
}

std::atomic<NoticeOutput> noticeOutput{printToStandardError};

} // namespace

void tellUser(std::string_view text) {
    noticeOutput.load()(text);
}

void setNoticeOutput(NoticeOutput output) {
    // Null is replaced here, so tellUser can call the stored pointer unchecked.
    noticeOutput = output != nullptr ? output : printToStandardError;
}

} // namespace tmb
