/*
 * Words a file failure in Russian. FailureReason goes by the kind of failure first and asks
 * SystemErrorReason only when the kind is Other, so a more specific phrase for a number shows up
 * only through that path or a direct call.
 */
#include "data/failure_reason.h"

#include <cerrno>
#include <filesystem>

namespace data {
namespace {

// The folder the file named `fileName` (a path the user gave) is written into, in full.
std::string FolderOf(const std::string& fileName) {
    std::error_code failed;
    // The overload with an error code is used so that a failed lookup of the current folder does
    // not throw while another error is being described; the name is then used as given.
    std::filesystem::path full = std::filesystem::absolute(fileName, failed);
    if (failed) full = fileName;
    // Normalising works on the text alone, so it also serves for a folder that does not exist:
    // "/a/b/../c/x.txt" gives "/a/c".
    return full.lexically_normal().parent_path().string();
}

}  // namespace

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
        // On Linux EWOULDBLOCK has the same value as EAGAIN, so a separate case for it would not
        // compile.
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
        // These numbers share one phrase because they arise from remote file systems or the
        // network; ESTALE, for one, is a stale file handle. ECOMM and EREMOTEIO are not in POSIX,
        // so this list relies on the platform defining them.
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
    // There is no default here, so compilers that check switches over enums can warn when a new
    // kind has no case. Such a kind would leave the switch and be worded by its number.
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
            // Shifting by 20 divides by 1048576 and drops the remainder, so the phrase shows whole
            // megabytes.
            return "файл слишком большой (больше " + std::to_string(kMaxFileBytes >> 20) + " МБ)";
        case FileFailure::Other:
            break;
    }
    return SystemErrorReason(error.errorNumber());
}

}  // namespace data
