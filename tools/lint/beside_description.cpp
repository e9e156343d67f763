/*
 * Resolves a name against a directory, leaving absolute names unchanged.
 */
#include "lint_checks.h"

std::string BesideDescription(const std::string& directory, const std::string& name)
{
    if (!name.empty() && name.front() == '/')
        return name;
    return directory + "/" + name;
}
