// Writes the save states that samples/ ships, by the tests' own recipes:
// write_sample_state samples/game.zst (the signed state),
// write_sample_state --snes9x samples/game.000 (a gzip freeze file) and
// write_sample_state --retroarch samples/game.state (RZIP of RASTATE).
#include "StateBytes.h"

#include <fstream>
#include <iostream>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view kind = argc == 3 ? argv[1] : "";
    if ((argc != 2 && argc != 3) || (argc == 3 && kind != "--snes9x" && kind != "--retroarch")) {
        std::cerr << "usage: write_sample_state [--snes9x | --retroarch] FILE\n";
        return 2;
    }
    using namespace tmb::test;
    const std::string state = kind == "--snes9x"      ? gzipped(freezeStream())
                              : kind == "--retroarch" ? rzipped(rastate(freezeStream()))
                                                      : saveState();
    const char* path = argv[argc - 1];
    std::ofstream out(path, std::ios::binary);
    out.write(state.data(), static_cast<std::streamsize>(state.size()));
    out.close();
    if (!out) {
        std::cerr << "write_sample_state: could not write " << path << '\n';
        return 1;
    }
    return 0;
}
