// Reads a help file and lists every problem the reader found; exits 1 when there is any.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "HelpFile.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: helpcheck FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<help::Problem> problems;
    help::HelpFile file = help::parseHelpFile(text.str(), problems);
    for (const help::Problem& p : problems) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], p.line, p.message.c_str());
    }
    std::printf("%s: \"%s\", %zu topics, %zu problems\n", argv[1], file.title.c_str(),
                file.topics.size(), problems.size());
    return problems.empty() && !file.topics.empty() ? 0 : 1;
}
