#pragma once

#include <xercesc/dom/DOMElement.hpp>

#include <string>

// The failures of loading a demo description, each raised as a
// BasicException with the message the entry point logs.

// The file could not be read, so the parser has no document.
[[noreturn]] void ThrowDemoNotFound(const char* path);

// The XML parser reported an error or raised an exception of its own.
[[noreturn]] void ThrowCorruptXml();

// A "combi" parameter without exactly two operands.
[[noreturn]] void ThrowCorruptCombi();

// A "track" parameter without a name (or with an empty one); element is the
// parameter, whose event the message names.
[[noreturn]] void ThrowUnnamedTrack(const xercesc::DOMElement& element);

// A "track" parameter in a description whose settings have no
// SyncRowsPerMinute.
[[noreturn]] void ThrowNoSyncRowsPerMinute();

// A SyncRowsPerMinute that is no positive number; text is as written.
[[noreturn]] void ThrowBadSyncRowsPerMinute(const std::string& text);

// Anything else wrong with the description: a missing Settings element or
// required attribute, a nesting too deep to read, any other failure.
[[noreturn]] void ThrowCorruptDescription();
