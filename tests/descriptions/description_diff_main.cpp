// description-diff OLD.xml NEW.xml: prints how two demo descriptions differ
// as the player loads them (see description_diff.h); exits with 0 when they
// are the same demo, 1 when they differ, 2 for a wrong command line or a
// description that cannot be loaded.
#include "basic_exception.h"
#include "description_diff.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: description-diff OLD.xml NEW.xml\n");
        return 2;
    }
    try {
        const std::vector<std::string> differences = DescriptionDifferences(argv[1], argv[2]);
        for (const std::string& line : differences)
            std::printf("%s\n", line.c_str());
        return differences.empty() ? 0 : 1;
    } catch (const BasicException& error) {
        std::fprintf(stderr, "description-diff: %s\n", error.Message());
        return 2;
    }
}
