// Writes the save state that samples/ ships, by the tests' own recipe:
// write_sample_state samples/game.zst
#include "StateBytes.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_sample_state FILE\n";
        return 2;
    }
    const std::string state = tmb::test::saveState();
    std::ofstream out(argv[1], std::ios::binary);
    out.write(state.data(), static_cast<std::streamsize>(state.size()));
    out.close();
    if (!out) {
        std::cerr << "write_sample_state: could not write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
