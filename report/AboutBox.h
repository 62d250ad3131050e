#pragma once

#include "text/Message.h"

namespace tmb {

// The About box: who made the program and where to find the authors.
Message aboutMessage();

} // namespace tmb
