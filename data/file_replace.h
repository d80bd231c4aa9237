#pragma once

#include <string>

// The two steps of replacing a file whole, as the platform does them.

// Creates a new, empty file named `stem` followed by a few characters that make the
// name unique, and sets `path` to its name. Returns 0, or the errno of the failure.
int CreateUniqueFile(const std::string& stem, std::string& path);

// Puts file `from` in the place of `to` in one step, replacing what is there, and
// gives it the permissions a newly created file would have. Returns 0, or the errno
// of the failure.
int ReplaceFileWith(const std::string& from, const std::string& to);
