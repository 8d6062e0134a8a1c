#include "data/file_error.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace data {
namespace {

// What the message of an error says when the program itself refuses the file.
const char* RefusalText(FileFailure failure) {
    switch (failure) {
        case FileFailure::IsDirectory:
            return "a folder stands in place of the file";
        case FileFailure::IsDevice:
            return "a device stands in place of the file";
        case FileFailure::IsPipe:
            return "a named pipe stands in place of the file";
        case FileFailure::IsSocket:
            return "a socket stands in place of the file";
        case FileFailure::TooLarge:
            return "the file is larger than a school file can be";
        case FileFailure::TooManyLines:
            return "the file holds more lines than a school file can";
        case FileFailure::BadContent:
            return "the file holds what its format cannot take";
        default:
            return "the file cannot be used";
    }
}

// The folder the file named `fileName` (a path the user gave) is written into, in full.
std::string FolderOf(const std::string& fileName) {
    std::error_code failed;
    std::filesystem::path full = std::filesystem::absolute(fileName, failed);
    if (failed) full = fileName;
    return full.lexically_normal().parent_path().string();
}

}  // namespace

FileFailure FailureOf(int errorNumber) {
    switch (errorNumber) {
        case ENOENT:
        case ENOTDIR:
            return FileFailure::NotFound;
        case EACCES:
        case EPERM:
            return FileFailure::AccessDenied;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFailure::DiskFull;
        case EISDIR:
            return FileFailure::IsDirectory;
        case EROFS:
            return FileFailure::ReadOnly;
        default:
            return FileFailure::Other;
    }
}

FileError::FileError(std::string fileName, FileOperation operation, FileFailure failure,
                     int errorNumber)
    : std::runtime_error(fileName + ": " +
                         (errorNumber != 0 ? std::string(std::strerror(errorNumber))
                                           : std::string(RefusalText(failure)))),
      fileName_(std::move(fileName)),
      operation_(operation),
      failure_(failure),
      errorNumber_(errorNumber) {}

FileError::FileError(std::string fileName, std::string detail)
    : FileError(std::move(fileName), FileOperation::Read, FileFailure::BadContent, 0) {
    detail_ = std::move(detail);
}

std::string SystemErrorReason(int errorNumber) {
    switch (errorNumber) {
        case EPERM:
            return "операция не разрешена";
        case EIO:
            return "ошибка чтения или записи на диске";
        case ENXIO:
        case ENODEV:
            return "устройство недоступно";
        case EBADF:
            return "файл закрыт";
        case EAGAIN:
            return "файл временно недоступен";
        case ENOMEM:
            return "недостаточно памяти";
        case EBUSY:
        case ETXTBSY:
            return "файл занят другой программой";
        case EEXIST:
            return "файл уже существует";
        case EXDEV:
            return "файл находится на другом диске";
        case ENOTDIR:
            return "часть пути к файлу не является папкой";
        case EINVAL:
            return "недопустимое имя или действие";
        case ENFILE:
        case EMFILE:
            return "открыто слишком много файлов";
        case EFBIG:
        case EOVERFLOW:
            return "файл слишком велик";
        case ENAMETOOLONG:
            return "слишком длинное имя файла";
        case ELOOP:
            return "символические ссылки образуют кольцо";
        case ENOTEMPTY:
            return "папка не пуста";
        case EDQUOT:
            return "превышена дисковая квота";
        case ESTALE:
        case ENOLINK:
        case ECOMM:
        case EREMOTEIO:
        case ENETDOWN:
        case ENETUNREACH:
        case ENETRESET:
        case ECONNABORTED:
        case ECONNRESET:
        case EHOSTDOWN:
        case EHOSTUNREACH:
        case ETIMEDOUT:
            return "сетевой диск недоступен";
        case EINTR:
            return "операция прервана";
        default:
            return "системная ошибка " + std::to_string(errorNumber);
    }
}

std::string FailureReason(const FileError& error) {
    switch (error.failure()) {
        case FileFailure::NotFound:
            return "файл не найден";
        case FileFailure::AccessDenied:
            return "нет доступа";
        case FileFailure::DiskFull:
            return "на диске нет места";
        case FileFailure::IsDirectory:
            return "на месте файла находится папка";
        case FileFailure::ReadOnly:
            return "диск защищён от записи";
        case FileFailure::IsDevice:
            return "на месте файла находится устройство";
        case FileFailure::IsPipe:
            return "на месте файла находится именованный канал";
        case FileFailure::IsSocket:
            return "на месте файла находится сокет";
        case FileFailure::NoFolder:
            return "папка «" + FolderOf(error.fileName()) + "» не найдена";
        case FileFailure::FolderIsFile:
            return "«" + FolderOf(error.fileName()) + "» — это файл, а не папка";
        case FileFailure::TooLarge:
            return "файл слишком большой (больше " + std::to_string(kMaxFileBytes >> 20) + " МБ)";
        case FileFailure::TooManyLines:
            // 1 000 000, the digits in threes as Russian writes them.
            return "в файле больше " + std::to_string(kMaxFileLines / 1'000'000) + " 000 000 строк";
        case FileFailure::BadContent:
            return error.detail();
        case FileFailure::Other:
            break;
    }
    return SystemErrorReason(error.errorNumber());
}

std::string ShownFileName(const std::string& fileName) {
    // Counted as the toolkit counts a text: one unit a character, two for one outside the basic
    // plane (four bytes in UTF-8); a byte that continues a character counts for nothing.
    size_t units = 0;
    for (const char c : fileName) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
    }
    if (units <= kShownLength) return fileName;
    // The characters that fill kShownLength - 1 units, never half of a two-unit one, and "…".
    size_t kept = 0;
    size_t end = 0;
    for (size_t i = 0; i < fileName.size(); ++i) {
        const auto byte = static_cast<unsigned char>(fileName[i]);
        if ((byte & 0xC0) == 0x80) continue;
        const size_t width = byte >= 0xF0 ? 2 : 1;
        if (kept + width > kShownLength - 1) break;
        kept += width;
        end = i + 1;
        while (end < fileName.size() && (static_cast<unsigned char>(fileName[end]) & 0xC0) == 0x80)
            ++end;
    }
    std::string shown;
    shown.reserve(end + 3);
    shown.append(fileName, 0, end).append("…");
    return shown;
}

std::string DescribeFileError(const FileError& error) {
    const bool reading =
        error.operation() == FileOperation::Open || error.operation() == FileOperation::Read;
    return std::string("Не удалось ") + (reading ? "открыть" : "записать") + " файл «" +
           ShownFileName(error.fileName()) + "»: " + FailureReason(error) + ".";
}

}  // namespace data
