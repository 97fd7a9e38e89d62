#pragma once
// The file facility over Windows paths. Failures raise VbError with the number a VB file
// statement would give: 53 file not found, 76 path not found, 75 path/file access error,
// 58 file already exists, 70 permission denied.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace win {

// Attribute bits as GetFileAttributes reports them.
enum FileAttribute : std::uint32_t {
  FILE_ATTRIBUTE_READONLY = 0x1,
  FILE_ATTRIBUTE_HIDDEN = 0x2,
  FILE_ATTRIBUTE_SYSTEM = 0x4,
  FILE_ATTRIBUTE_DIRECTORY = 0x10,
  FILE_ATTRIBUTE_ARCHIVE = 0x20,
  FILE_ATTRIBUTE_NORMAL = 0x80,
};

struct DirectoryEntry {
  std::string name;
  std::uint32_t attributes = 0;
  std::uint64_t size = 0;
};

bool FolderExists(std::string_view path);
bool FileExists(std::string_view path);

// Attributes of a file or folder; hidden and system are kept in the user.DOSATTRIB extended
// attribute (as Wine and Samba keep them), and a name starting with "." counts as hidden.
std::uint32_t GetFileAttributes(std::string_view path);
void SetFileAttributes(std::string_view path, std::uint32_t attributes);

// Creates one folder; its parent must exist.
void CreateFolder(std::string_view path);
// An entry of a folder that a walk of it did not take, and why.
struct SkippedEntry {
  std::string path;  // the Windows path of the entry under the folder walked
  std::string reason;
};

// The files and folders that lie inside a folder, found by walking it: names relative to it,
// "\"-separated, each folder before what it holds, with the attributes of what they name. A
// folder's content is what lies inside it: a symbolic link is followed only when it resolves
// to something inside the folder that neither holds the link (a loop) nor was already reached
// through another link; links that lead elsewhere or nowhere, and entries that are neither
// files nor folders (pipes, devices), are not taken and are listed as skipped.
struct FolderTree {
  std::vector<DirectoryEntry> entries;
  std::vector<SkippedEntry> skipped;
};
FolderTree ListFolderTree(std::string_view path);

// Whether `path` (a file or folder, links resolved) lies inside `folder` (links resolved too):
// for a single file taken from a folder of outside content, as ListFolderTree decides for all.
bool ResolvesInsideFolder(std::string_view path, std::string_view folder);

// Copies a folder with everything that lies inside it (as ListFolderTree finds it), overwriting
// files that exist in the target; returns what it left out, for the caller to report. A file
// that cannot be copied raises its error with its path after the description.
std::vector<SkippedEntry> CopyFolder(std::string_view source, std::string_view target);
// Deletes a folder with everything in it.
void DeleteFolder(std::string_view path);

// The copy is written beside the target and renamed over it once complete, as ReplaceFileAtomically
// does, so that a copy cut short leaves the file it would replace whole. Without `overwrite` a
// target that exists is error 58, one made while the copy was being written too.
void CopyFile(std::string_view source, std::string_view target, bool overwrite);
// The same, overwriting, without flushing the copy to disk: for working copies in the temporary
// folder, which are made again from their source whenever they are needed. A copy cut short
// still leaves the file it would replace whole.
void CopyScratchFile(std::string_view source, std::string_view target);
void DeleteFile(std::string_view path);
void RenameFile(std::string_view source, std::string_view target);
std::uint64_t FileLength(std::string_view path);

// The entries of a folder (without "." and ".."), sorted by name.
std::vector<DirectoryEntry> ListFolder(std::string_view path);

std::string ReadAllBytes(std::string_view path);
// Creates the file or writes over what it held, leaving exactly `bytes`; not atomic.
void WriteAllBytes(std::string_view path, std::string_view bytes);
// Appends to a file, creating it when missing; its folder must exist.
void AppendAllBytes(std::string_view path, std::string_view bytes);
// Writes a sibling temporary file, flushes it to disk and renames it over `path`, so that a
// crash leaves either the old or the new content, never a partial file.
void ReplaceFileAtomically(std::string_view path, std::string_view bytes);
// The same for a native path, for the stand-ins' own files in the prefix.
void ReplaceNativeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
// Creates an empty temporary file beside `path`, named as ReplaceFileAtomically names its own (so
// that one a killed process left is removed later), and returns its Windows path: for content
// that is built up by calls of its own before it replaces the file at once.
std::string MakeSiblingTemporary(std::string_view path);

}  // namespace win
