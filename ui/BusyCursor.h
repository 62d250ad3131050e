#pragma once

namespace tmb {

// Shows the wait cursor over the whole application while it lives.
class BusyCursor {
public:
    BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    ~BusyCursor();
};

} // namespace tmb
