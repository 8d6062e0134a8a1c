// Putting an output's bytes at the path the user chose, through the replace the school's own
// files are written by: a temporary file beside the target renamed over it, so a failure leaves
// the previous file of that name whole and nothing else behind.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace output {

// The path as the file functions take it and as messages name it: the user's spelling.
std::string PathText(const QString& path);

// Throws data::FileError (Write) for what can be seen to stand in the way of a file at `path`
// before anything is made: anything but a regular file in its place (a folder, a device, a
// pipe, a socket, also at the end of a link), its folder missing or a file.
void RequireWritable(const QString& path);

// Replaces the file at `path` with `bytes` (RequireWritable first). Throws data::FileError.
void ReplaceOutput(const QString& path, std::string_view bytes);

}  // namespace output
