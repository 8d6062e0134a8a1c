// The kinds of file a school folder holds, each one's name, and which of them the program keeps
// copies of. Every test of what a file name stands for goes through here.
#pragma once

#include <string>
#include <string_view>

namespace data {

// The class registry: the names of the classes, in the order they were saved.
inline constexpr const char* kRegistryFile = "raspisaniy.txt";
// The bell times of both shifts.
inline constexpr const char* kBellFile = "zvonki.txt";
// The lesson names the editor offers.
inline constexpr const char* kLessonFile = "uroki.txt";
// Who teaches each lesson of each class.
inline constexpr const char* kTeacherFile = "uchitelya.txt";
// Who is absent on a date and who takes their lessons.
inline constexpr const char* kSubstitutionFile = "zameny.txt";
// Where the lessons are: the classes', the teachers' and single lessons' rooms.
inline constexpr const char* kRoomFile = "kabinety.txt";
// The school's particulars: its name, its director, the approval of the timetable, the lesson's
// length and a teacher's weekly limit.
inline constexpr const char* kSchoolFile = "shkola.txt";
// The windows' two colours, written at every exit.
inline constexpr const char* kColorFile = "config.txt";
// The lock a running program holds on the folder.
inline constexpr const char* kLockFile = ".raspisanie.lock";
// The folder of the copies the program keeps of the files before it changes them.
inline constexpr const char* kBackupFolder = "backup";
// The history of the changes the program made, in the backup folder beside their copies.
inline constexpr const char* kHistoryFile = "backup/izmeneniya.txt";
// What a class file's name and every copy's name end with.
inline constexpr std::string_view kTextEnding = ".txt";

// What a name in the school folder stands for.
enum class SchoolFileKind {
    Registry,
    ClassFile,  // "<класс>.txt": any other name ending in ".txt" without a folder in it
    Bells,
    Lessons,
    Teachers,
    Substitutions,
    Rooms,
    SchoolDetails,
    Colors,
    Lock,
    BackupFolder,
    History,
    Other,  // not one of the program's names
};

// The kind of the folder's file of that bare name; the names are compared exactly.
[[nodiscard]] SchoolFileKind KindOfFile(std::string_view fileName);

// Whether the program keeps copies of files of that kind: class files, the registry, the bell
// file, the lesson file, the teachers file, the substitutions file, the rooms file and the
// school's particulars do; the colour file, which changes at every exit, does not, nor do the
// lock, the backup folder itself and the history in it.
[[nodiscard]] bool GetsCopies(SchoolFileKind kind);

// Whether the program keeps copies of the file of that bare name (its kind's GetsCopies).
[[nodiscard]] bool KeepsBackups(std::string_view fileName);

// Whether the name is one a file of the school folder can have as the program names its files:
// not empty, no control character, no "/" or "\\". A name read from a file (the history) that
// is not is never opened.
[[nodiscard]] bool IsPlainFileName(std::string_view name);

// The file that holds the week of a class: the name followed by ".txt".
std::string ClassFileName(std::string_view className);

// The class whose file that is: the name without its ".txt". Only for a ClassFile name.
std::string ClassNameOfFile(std::string_view fileName);

// Whether the name would be one of the program's own files with its letters in another case
// ("Raspisaniy.txt"), which a folder on a disk that ignores case would take for that file.
[[nodiscard]] bool IsOwnFileInAnyCase(std::string_view fileName);

}  // namespace data
