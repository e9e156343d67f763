#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The parameter words of effect functions that name something (a group, a
// texture, a swarm) by the index of a text, as each library documents them.
// The linter knows no library's code, only this table: to teach it a
// library's names, add its functions to the table in name_words.cpp.

// When a name word is read as a text index.
enum class NameUse {
    Always,                // every value is looked up
    ZeroMeansWorld,        // 0 stands for the world and is not looked up
    WhenFlagSet,           // looked up only while the word flagWord is not 0
    ListUntilNotPositive,  // one of a list of words that ends at the first word <= 0
};

struct NameWord {
    uint32_t word;        // counted from 1, as the libraries' tables count
    const char* meaning;  // what it names, for the report
    NameUse use = NameUse::Always;
    uint32_t flagWord = 0;  // for WhenFlagSet
};

struct FunctionNameWords {
    const char* library;   // the library's file name, without its folder
    const char* function;  // the exported name
    std::vector<NameWord> words;  // in word order
};

// The name words of function in the library whose file name (its folder
// aside) is libraryFile; null when the table does not know the function.
const FunctionNameWords* FindNameWords(const std::string& libraryFile,
                                       const std::string& function);
