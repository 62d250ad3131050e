/*
 * Passes report bytes through stdout's buffer; write drops its own result because the stream's
 * error flag keeps it for finish.
 */
#include "StdoutSink.h"

#include <cstdio>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace tmb {

StdoutSink::StdoutSink() {
#ifdef _WIN32
    _setmode(_fileno(stdout), _O_BINARY);
#endif
}

void StdoutSink::write(std::string_view bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
}

bool StdoutSink::finish() {
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

} // namespace tmb
