// Why a file operation failed, in Russian, as the end of a sentence: "файл не найден".
#pragma once

#include <string>

#include "data/text_file.h"

namespace data {

// The reason for a system error number: a reason of its own for every number a file operation
// meets, a general one with the number for the others.
std::string SystemErrorReason(int errorNumber);

// The reason for a failed file operation.
std::string FailureReason(const FileError& error);

}  // namespace data
