// The rooms file "kabinety.txt": where the lessons are. One rule a line, as values of the
// program's own rules, its first value the kind:
//
//   класс,5А,12                       the class's own room
//   учитель,Иванова И. П.,21          the room of the lessons this teacher gives
//   урок,9В,Физкультура,Спортзал      one lesson of one class
//   общий,Спортзал                    a room several classes may be in at once
//
// The file is written in that order of kinds; a line the program cannot read is kept at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/school_folder.h"
#include "data/teacher_file.h"

namespace data {

// The kinds of line, as the file's first value names them.
inline constexpr const char* kClassRoomKind = "класс";
inline constexpr const char* kTeacherRoomKind = "учитель";
inline constexpr const char* kLessonRoomKind = "урок";
inline constexpr const char* kSharedRoomKind = "общий";

// The class's own room: where its lessons are unless a teacher's or a lesson's room says
// otherwise.
struct ClassRoom {
    std::string className;
    std::string room;
    bool operator==(const ClassRoom&) const = default;
};

// The room of the lessons a teacher gives.
struct TeacherRoom {
    std::string teacher;
    std::string room;
    bool operator==(const TeacherRoom&) const = default;
};

// The room of one lesson of one class, wherever its other lessons are.
struct LessonRoom {
    std::string className;
    std::string lesson;
    std::string room;
    bool operator==(const LessonRoom&) const = default;
};

// What the rooms file holds.
struct RoomFile {
    std::vector<ClassRoom> classRooms;      // one per class
    std::vector<TeacherRoom> teacherRooms;  // one per teacher
    std::vector<LessonRoom> lessonRooms;    // one per class and lesson name
    std::vector<std::string> sharedRooms;   // each once, in the order they were given
    // The lines the program could not read (an unknown kind, a wrong number of values, an empty
    // name, a room name with control characters, a second line for what a line already gives),
    // as they stand; they are written back at the end so nothing typed by hand is lost.
    std::vector<std::string> keptLines;

    // Whether the file names no room at all (its kept lines aside).
    [[nodiscard]] bool NoRooms() const {
        return classRooms.empty() && teacherRooms.empty() && lessonRooms.empty() &&
               sharedRooms.empty();
    }
    bool operator==(const RoomFile&) const = default;
};

// Whether a text can be a room's name: not empty, no control characters, no blanks at either end
// and storable as a value.
[[nodiscard]] bool IsRoomName(std::string_view room);

// The order the file is written in: the class rooms in registry order (other classes after, in
// the order their lines had), the teachers' rooms in Russian order of the teachers, the lessons'
// rooms by class as the class rooms and within a class in the lesson list's order (other lessons
// after, in Russian order), the shared rooms as given.
struct RoomFileOrder {
    std::vector<std::string> classes;  // the registry's entries
    std::vector<std::string> lessons;  // the lesson list's names
    NameLess russianLess;
};

// What rooms file bytes hold. A file of more than kMaxListValues lines throws
// FileError(kRoomFile, Read, TooLarge).
RoomFile ParseRoomFile(std::string_view bytes);

// The bytes of a rooms file: the rules in the order given, then the kept lines as they stood.
// Throws UnstorableValue for a name that cannot be read back unchanged.
std::string RoomFileBytes(const RoomFile& file, const RoomFileOrder& order);

// The folder's rooms file, or nothing when the school has none. Throws FileError for a file that
// is there but cannot be read.
std::optional<RoomFile> ReadRoomFile(const SchoolFolder& folder);

// Replaces the rooms file (with a copy of the previous one, as every school file). Throws
// FileError or UnstorableValue (before anything is written).
void WriteRoomFile(const SchoolFolder& folder, const RoomFile& file, const RoomFileOrder& order);

// The rooms file with a teacher's name changed wherever it stands; a teacher renamed to one who
// already has a room keeps that room. Returns whether anything changed.
bool RenameTeacherInRooms(RoomFile& file, const std::string& from, const std::string& to);

}  // namespace data
