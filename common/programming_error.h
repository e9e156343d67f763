#pragma once

// A breach of an internal contract (an index outside a string, a cache state
// number out of range, a stack pushed past its end). Such a fault is a bug in
// the caller, not a condition to recover from, so it ends the process.
class ProgrammingError {
public:
    explicit ProgrammingError(const char* what) : what_(what) {}
    const char* what() const { return what_; }

private:
    const char* what_;
};

// Throws a ProgrammingError out of a noexcept frame: no handler can catch it,
// std::terminate ends the process and the message goes to standard error.
[[noreturn]] void RaiseProgrammingError(const char* what) noexcept;
