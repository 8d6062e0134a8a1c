// Putting a publication of web pages into the folder the user chose, safely: the folder may be
// new, empty, or hold an earlier publication of the program (the list of the files it wrote
// there, kWebList); any other folder that holds files is refused, and so are the school folder
// itself and its backup folder. The new files are written aside first and then put in place of
// the old, the files of the earlier list no longer written are taken away, and every other file
// in the folder is left alone.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

#include "data/school_folder.h"
#include "output/web_pages.h"

namespace output {

// What the pages show beside the whole school, read from the folder: the substitutions of
// `today` and the six days after it that have any. Throws data::FileError.
WebExtras ReadWebExtras(const data::SchoolFolder& school, const QDate& today);

// The list of the files a publication wrote into its folder, one name a line.
inline constexpr const char* kWebList = ".raspisanie-publikaciya";

// Writes the files into `folder` (made when missing) and returns how many it wrote. Throws
// ExportRefusal (FolderNotEmpty, SchoolFolderTarget) before anything is written, and
// data::FileError when a file cannot be written (the previous publication then stays whole) or
// a file of the list is replaced by a link, a folder or a device.
int PublishWebPages(const data::SchoolFolder& school, const QString& folder,
                    const std::vector<WebFile>& files);

}  // namespace output
