// compose-game-page [JSON-FILE]: writes the game page for the game's data in
// JSON-FILE ({"packs":[...]}) to standard output; without a file, the empty page.
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "GamePage.h"

int main(int argc, char** argv) {
    std::string json;
    if (argc > 1) {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in) {
            std::cerr << "compose-game-page: cannot read " << argv[1] << "\n";
            return 1;
        }
        json.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        while (!json.empty() && (json.back() == '\n' || json.back() == '\r')) json.pop_back();
    }
    std::cout << korvimo::ComposeGamePage(json);
    return std::cout.flush() ? 0 : 1;
}
