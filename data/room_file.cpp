#include "data/room_file.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "data/backups.h"
#include "data/file_operations.h"
#include "data/text_codec.h"
#include "data/text_values.h"

namespace data {
namespace {

// The most values a line of the file has: the kind, the class, the lesson and the room.
constexpr size_t kMostValues = 4;

// The values of one line of the file's bytes by the value rules; the line end is put back so
// that a comma at the end of the line gives its empty last value, as it does in a file.
std::vector<std::string> ValuesOfLine(std::string_view line) {
    std::string bytes(line);
    bytes += "\r\n";
    TextReader reader = TextReader::FromBytes(bytes);
    std::vector<std::string> values;
    while (!reader.AtEnd() && values.size() <= kMostValues) values.push_back(reader.ReadValue());
    return values;
}

bool HasControl(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A class or teacher name as a line may give it: not empty and without control characters.
bool IsName(std::string_view name) { return !name.empty() && !HasControl(name); }

// A key made of names that cannot run into each other.
std::string Key(std::string_view a, std::string_view b = {}) {
    std::string key = std::to_string(a.size());
    key += ':';
    key += a;
    key += b;
    return key;
}

// Reads one line into the file; false when the program cannot read it.
class LineReader {
  public:
    explicit LineReader(RoomFile& file) : file_(file) {}

    bool Read(std::string_view line) {
        std::vector<std::string> v = ValuesOfLine(line);
        if (v.size() < 2) return false;
        const std::string& kind = v[0];
        if (kind == kClassRoomKind && v.size() == 3 && IsName(v[1]) && IsRoomName(v[2])) {
            if (!classes_.insert(v[1]).second) return false;
            file_.classRooms.push_back({std::move(v[1]), std::move(v[2])});
            return true;
        }
        if (kind == kTeacherRoomKind && v.size() == 3 && IsName(v[1]) && IsRoomName(v[2])) {
            if (!teachers_.insert(v[1]).second) return false;
            file_.teacherRooms.push_back({std::move(v[1]), std::move(v[2])});
            return true;
        }
        if (kind == kLessonRoomKind && v.size() == 4 && IsName(v[1]) && IsName(v[2]) &&
            IsRoomName(v[3])) {
            if (!lessons_.insert(Key(v[1], v[2])).second) return false;
            file_.lessonRooms.push_back({std::move(v[1]), std::move(v[2]), std::move(v[3])});
            return true;
        }
        if (kind == kSharedRoomKind && v.size() == 2 && IsRoomName(v[1])) {
            if (!shared_.insert(v[1]).second) return false;
            file_.sharedRooms.push_back(std::move(v[1]));
            return true;
        }
        return false;
    }

  private:
    RoomFile& file_;
    std::unordered_set<std::string> classes_, teachers_, lessons_, shared_;
};

// The position of each name at its first occurrence.
std::unordered_map<std::string, size_t> Positions(const std::vector<std::string>& names) {
    std::unordered_map<std::string, size_t> positions;
    for (size_t i = 0; i < names.size(); ++i) positions.emplace(names[i], i);
    return positions;
}

// The places of the classes the lines name: the registry's first, then any other class in the
// order its first line had, the class rooms' lines looked at before the lessons'.
class ClassPlaces {
  public:
    ClassPlaces(const RoomFile& file, const std::vector<std::string>& registry)
        : places_(Positions(registry)), registered_(registry.size()) {
        for (const ClassRoom& line : file.classRooms) Add(line.className);
        for (const LessonRoom& line : file.lessonRooms) Add(line.className);
    }
    size_t Of(const std::string& name) const { return places_.at(name); }

  private:
    void Add(const std::string& name) {
        places_.emplace(name, registered_ + others_);
        if (places_.at(name) == registered_ + others_) ++others_;
    }
    std::unordered_map<std::string, size_t> places_;
    size_t registered_;
    size_t others_ = 0;
};

void PrintFields(TextWriter& writer, std::initializer_list<std::string_view> values) {
    std::string line;
    bool first = true;
    for (std::string_view value : values) {
        if (!first) line += ',';
        first = false;
        line += FieldForFile(value);
    }
    writer.PrintLine(line);
}

}  // namespace

bool IsRoomName(std::string_view room) {
    if (room.empty() || HasControl(room)) return false;
    if (room.front() == ' ' || room.back() == ' ') return false;
    return CheckValue(room, ValueKind::Field) == StoreProblem::None;
}

RoomFile ParseRoomFile(std::string_view bytes) {
    RoomFile file;
    LineReader reader(file);
    size_t lines = 0;
    // Line by line as ReadLine takes them: a line ends at CR LF, CR or LF.
    size_t start = 0;
    while (start < bytes.size()) {
        if (++lines > kMaxListValues) {
            throw FileError(kRoomFile, FileOperation::Read, FileFailure::TooLarge, 0);
        }
        size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = bytes.size();
        const std::string_view line = bytes.substr(start, end - start);
        start = end;
        if (start < bytes.size()) {
            const bool carriageReturn = bytes[start] == '\r';
            ++start;
            if (carriageReturn && start < bytes.size() && bytes[start] == '\n') ++start;
        }
        if (!reader.Read(line)) file.keptLines.push_back(DecodeCp1251(line));
    }
    return file;
}

std::string RoomFileBytes(const RoomFile& file, const RoomFileOrder& order) {
    const ClassPlaces classPlace(file, order.classes);
    const auto lessonPlaces = Positions(order.lessons);
    auto lessonPlace = [&](const std::string& name) {
        auto found = lessonPlaces.find(name);
        return found != lessonPlaces.end() ? found->second : order.lessons.size();
    };
    TextWriter writer;

    std::vector<const ClassRoom*> classes;
    for (const ClassRoom& line : file.classRooms) classes.push_back(&line);
    std::stable_sort(classes.begin(), classes.end(), [&](const ClassRoom* a, const ClassRoom* b) {
        return classPlace.Of(a->className) < classPlace.Of(b->className);
    });
    for (const ClassRoom* line : classes)
        PrintFields(writer, {kClassRoomKind, line->className, line->room});

    std::vector<const TeacherRoom*> teachers;
    for (const TeacherRoom& line : file.teacherRooms) teachers.push_back(&line);
    if (order.russianLess) {
        std::stable_sort(teachers.begin(), teachers.end(),
                         [&](const TeacherRoom* a, const TeacherRoom* b) {
                             return order.russianLess(a->teacher, b->teacher);
                         });
    }
    for (const TeacherRoom* line : teachers)
        PrintFields(writer, {kTeacherRoomKind, line->teacher, line->room});

    std::vector<const LessonRoom*> lessons;
    for (const LessonRoom& line : file.lessonRooms) lessons.push_back(&line);
    std::stable_sort(lessons.begin(), lessons.end(), [&](const LessonRoom* a, const LessonRoom* b) {
        const size_t classA = classPlace.Of(a->className), classB = classPlace.Of(b->className);
        if (classA != classB) return classA < classB;
        const size_t lessonA = lessonPlace(a->lesson), lessonB = lessonPlace(b->lesson);
        if (lessonA != lessonB) return lessonA < lessonB;
        return lessonA == order.lessons.size() && order.russianLess &&
               order.russianLess(a->lesson, b->lesson);
    });
    for (const LessonRoom* line : lessons)
        PrintFields(writer, {kLessonRoomKind, line->className, line->lesson, line->room});

    for (const std::string& room : file.sharedRooms) PrintFields(writer, {kSharedRoomKind, room});
    for (const std::string& line : file.keptLines) writer.PrintLine(line);
    return writer.Bytes();
}

std::optional<RoomFile> ReadRoomFile(const SchoolFolder& folder) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(folder, kRoomFile);
    } catch (const FileError& error) {
        if (error.operation() == FileOperation::Open && error.failure() == FileFailure::NotFound) {
            return std::nullopt;
        }
        throw;
    }
    return ParseRoomFile(bytes);
}

void WriteRoomFile(const SchoolFolder& folder, const RoomFile& file, const RoomFileOrder& order) {
    const std::string bytes = RoomFileBytes(file, order);
    ReplaceWithBackup(folder, kRoomFile, bytes);
}

bool RenameTeacherInRooms(RoomFile& file, const std::string& from, const std::string& to) {
    if (from == to) return false;
    auto renamed = std::find_if(file.teacherRooms.begin(), file.teacherRooms.end(),
                                [&](const TeacherRoom& line) { return line.teacher == from; });
    if (renamed == file.teacherRooms.end()) return false;
    const bool taken = std::any_of(file.teacherRooms.begin(), file.teacherRooms.end(),
                                   [&](const TeacherRoom& line) { return line.teacher == to; });
    if (taken) {
        file.teacherRooms.erase(renamed);
    } else {
        renamed->teacher = to;
    }
    return true;
}

}  // namespace data
