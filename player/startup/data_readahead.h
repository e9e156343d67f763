#pragma once

// Reads every regular file directly in directory to its end once and
// discards the data, so that the demo's data is in the page cache before the
// timeline starts. Subdirectories are not entered; a missing directory reads
// nothing. Never fails.
void ReadAheadDataDirectory(const char* directory);
