#pragma once

// The failures of loading a demo description, each raised as a
// BasicException with the message the entry point logs.

// The file could not be read, so the parser has no document.
[[noreturn]] void ThrowDemoNotFound(const char* path);

// The XML parser reported an error or raised an exception of its own.
[[noreturn]] void ThrowCorruptXml();

// A "combi" parameter without exactly two operands.
[[noreturn]] void ThrowCorruptCombi();

// Anything else wrong with the description: a missing Settings element or
// required attribute, a nesting too deep to read, any other failure.
[[noreturn]] void ThrowCorruptDescription();
