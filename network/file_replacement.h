#pragma once
// A file written so that its path holds the old file or the whole new one, never a part of it: the
// new contents go to a temporary file in the target's folder, are flushed to the disk and then
// renamed over the target in one step; a failure on the way removes the temporary file. Every file
// velquon-route writes (a network file, a GTFS archive) is written so.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velquon {

// Fills the new, empty file at path; nothing when it is whole, else why not ("No space left on
// device").
using FileFiller = std::function<std::optional<std::string>(const std::string& path)>;

// Replaces target with what fill writes. Writing through a symbolic link replaces the file it
// points to; an existing file's permissions are kept (one that may not be written is not replaced),
// a new one gets those the umask leaves. On any failure, fill's or the system's, the target is as it
// was, no temporary file is left and the reason is returned. Only a process killed while it writes
// leaves its temporary file, named ".NAME.XXXXXX" beside the target.
[[nodiscard]] std::optional<std::string> ReplaceFile(const std::string& target, const FileFiller& fill);

// Replaces target with the text.
[[nodiscard]] std::optional<std::string> ReplaceFileWithText(const std::string& target,
                                                             std::string_view text);

// Whether writing path would write over input: the same file by any name or link, or, when input is
// a folder, a file anywhere inside it.
[[nodiscard]] bool WritesOver(const std::string& path, const std::string& input);

}  // namespace velquon
