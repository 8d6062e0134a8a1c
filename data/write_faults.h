// The seam through which tests make a file write fail or stop the process part-way.
#pragma once

#include <functional>
#include <string>

namespace data {

// A place in a file write where a test can make the disk fail or stop the process.
enum class WriteStep {
    Open,    // opening the temporary file or the file appended to
    Write,   // writing the bytes
    Sync,    // flushing them to the disk
    Rename,  // putting the temporary file in place of the target
};

// Called before each step with the bare name of the target file; a non-zero result is taken as
// the errno of a failure at that step. Empty in the program; tests set it.
using WriteFaultHook = std::function<int(WriteStep step, const std::string& fileName)>;
void SetWriteFaultHook(WriteFaultHook hook);

// What the writer asks before each step: the hook's answer, or 0 when no hook is set.
[[nodiscard]] int WriteFaultAt(WriteStep step, const std::string& fileName);

// Whether a replacing write puts its bytes into a file without a name (O_TMPFILE) where the file
// system makes one; true in the program. Tests turn it off to run the hidden temporary files the
// other file systems get.
void SetUnnamedTemporaries(bool allowed);
[[nodiscard]] bool UnnamedTemporaries();

}  // namespace data
