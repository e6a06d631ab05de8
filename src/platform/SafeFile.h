#pragma once
// Crash-safe file replacement: the new content is complete and flushed to
// disk before any rename, and the file name always holds either the old or
// the new content.
//
// Temporary files belong to one process: "<base>.<pid>.<random>", created
// exclusively (never through a symbolic link) and locked while open. A
// writer killed halfway leaves such a file behind; the next write with the
// same base removes it once its process is gone.
#include <string>
#include <string_view>

namespace talo {

// `path` with its last three characters replaced ("a.crd" -> "a.tmp").
std::string ReplaceLastThree(const std::string& path, std::string_view with);

bool IsRegularFile(const std::string& path);
// True when the file exists and its owner may not write it (its mode bits).
bool IsReadOnlyFile(const std::string& path);

// Flushes an existing file to disk.
std::string SyncFile(const std::string& path);

// How the previous version becomes the backup: a hard link where the file
// system has them (else a copy), or always a copy.
enum class BackupBy { LinkOrCopy, Copy };

// Writes `bytes` to `target` through a temporary file of this process named
// after `tmpBase` (see above), flushed before it is renamed into place.
// With a non-empty `bakPath` the present `target` is kept as `bakPath`: the
// new backup is made under a temporary name and renamed over the old one
// only when complete, so a failure keeps the old backup. Stale temporary
// files of `tmpBase` are removed first. The new `target` (and a copied
// backup) takes the mode and owner of the present one, the owner where this
// process may set it; a new `target` gets the mode the umask gives. Returns an
// error text, empty on success; on failure `target` is untouched and no
// temporary file remains.
std::string ReplaceFileContents(const std::string& target, std::string_view bytes,
                                const std::string& tmpBase, const std::string& bakPath,
                                BackupBy backup = BackupBy::LinkOrCopy);

// Writes the bytes to `path` (created or truncated, never through a link)
// and flushes them to disk; a failed write removes the partial file. For a
// file that other processes may write too, use ReplaceFileContents.
std::string WriteFileSynced(const std::string& path, std::string_view bytes);

// Puts the finished file `tmpPath` in place of `target`, keeping the present
// `target` as `bakPath` (made as in ReplaceFileContents).
std::string ReplaceKeepingBackup(const std::string& tmpPath, const std::string& target,
                                 const std::string& bakPath);

// Removes the temporary files "<tmpBase>.<pid>.<random>" whose process has
// ended and which nobody holds open.
void RemoveStaleTempFiles(const std::string& tmpBase);

}  // namespace talo
