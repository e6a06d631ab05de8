#pragma once
// Crash-safe file replacement: the new content is complete and flushed to
// disk before any rename, and the file name always holds either the old or
// the new content.
#include <string>
#include <string_view>

namespace talo {

// `path` with its last three characters replaced ("a.crd" -> "a.tmp").
std::string ReplaceLastThree(const std::string& path, std::string_view with);

bool IsRegularFile(const std::string& path);
// True when the file exists and its owner may not write it (its mode bits).
bool IsReadOnlyFile(const std::string& path);

// Writes the bytes to `path` (created or truncated) and flushes them to
// disk. Returns an error text, empty on success; a failed write removes the
// partial file.
std::string WriteFileSynced(const std::string& path, std::string_view bytes);

// Flushes an existing file to disk.
std::string SyncFile(const std::string& path);

// Puts the finished file `tmpPath` in place of `target`: a previous
// `bakPath` is deleted, the present `target` becomes `bakPath` and `tmpPath`
// becomes `target`. The target name is never without a whole file: the old
// file is linked (or copied) to the backup name first and the new file
// then renamed over it in one step; the folder is flushed afterwards.
std::string ReplaceKeepingBackup(const std::string& tmpPath, const std::string& target,
                                 const std::string& bakPath);

}  // namespace talo
