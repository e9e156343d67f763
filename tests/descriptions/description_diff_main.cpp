// description-diff OLD.xml NEW.xml [LIBRARY.effects.xml ...]: prints how two
// demo descriptions differ as the player loads them, name words of the
// catalogued libraries by their texts (see description_diff.h); exits with 0
// when they are the same demo, 1 when they differ, 2 for a wrong command
// line or a file that cannot be read.
#include "basic_exception.h"
#include "description_diff.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: description-diff OLD.xml NEW.xml [LIBRARY.effects.xml ...]\n");
        return 2;
    }
    try {
        const std::vector<std::string> catalogues(argv + 3, argv + argc);
        const std::vector<std::string> differences =
            DescriptionDifferences(argv[1], argv[2], catalogues);
        for (const std::string& line : differences)
            std::printf("%s\n", line.c_str());
        return differences.empty() ? 0 : 1;
    } catch (const BasicException& error) {
        std::fprintf(stderr, "description-diff: %s\n", error.Message());
        return 2;
    }
}
