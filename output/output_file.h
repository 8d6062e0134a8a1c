// Putting an output's bytes at the path the user chose, through the replace the school's own
// files are written by: a temporary file beside the target renamed over it, so a failure leaves
// the previous file of that name whole and nothing else behind.
#pragma once

#include <QString>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/school_folder.h"

namespace output {

// The path as the file functions take it and as messages name it: the user's spelling.
std::string PathText(const QString& path);

// The file a path leads to: the links in its place followed, also a last one pointing to no file
// yet (an output is written through it), made absolute with "." and ".." taken out. Empty when
// it cannot be told.
std::filesystem::path ResolvedTarget(const std::filesystem::path& path);

// Throws ExportRefusal (SchoolFile) when `path` leads to one of the school's own files, so that
// no output ever takes its place: the registry, a class file, the bell, lesson, colour and lock
// files, the backup folder or anything in it, by any spelling of the path, through a link, or
// as another name of the same file (a hard link).
void RequireNoSchoolFile(const data::SchoolFolder& school, const QString& path);

// Throws data::FileError (Write) for what can be seen to stand in the way of a file at `path`
// before anything is made: anything but a regular file in its place (a folder, a device, a
// pipe, a socket, also at the end of a link), its folder missing or a file.
void RequireWritable(const QString& path);

// Both checks above, the school's files first: what an output asks before it is made.
void RequireOutputTarget(const data::SchoolFolder& school, const QString& path);

// Replaces the file at `path` with `bytes` (RequireOutputTarget first), taking away first what
// stopped exports of it left beside it. Throws data::FileError or ExportRefusal.
void ReplaceOutput(const data::SchoolFolder& school, const QString& path, std::string_view bytes);

}  // namespace output
