/*
 * Ends a measured run with an exception carrying the message's text.
 */
#include "BenchListView.h"

#include <stdexcept>

namespace tmb::bench {

void BenchListView::showMessage(const Message& message) {
    throw std::runtime_error(message.text);
}

} // namespace tmb::bench
