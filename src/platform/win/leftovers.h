#pragma once
// Temporary files and folders that carry the id of the process that made them in their name
// ("<prefix><pid>.XXXXXX"), so that what a killed process left behind can be told from the work
// of one still running, and from anything that is not ours, and removed later.

#include <filesystem>
#include <string>
#include <string_view>

namespace win {

// The mkstemp/mkdtemp template of this process for `prefix`.
std::string LeftoverTemplate(std::string_view prefix);

// Removes the entries of `folder` named by LeftoverTemplate(prefix) in a process that is no
// longer running, when they are of this user and of the kind (regular file or folder) that
// prefix makes. Never raises.
void RemoveLeftovers(const std::filesystem::path& folder, std::string_view prefix, std::filesystem::file_type kind);

// The mkstemp template of a temporary written beside `target` to replace it,
// "<folder>/.<name>.tinctoria-<pid>.XXXXXX", once those that killed writers left for the same
// target are removed.
std::string SiblingTemporaryTemplate(const std::filesystem::path& target);

}  // namespace win
