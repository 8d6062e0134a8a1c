#include "app/table_import.h"

#include <QFileInfo>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>

#include "data/bell_file.h"
#include "data/class_files.h"
#include "data/class_removal.h"
#include "data/csv_table.h"
#include "data/file_error.h"
#include "data/lesson_file.h"
#include "data/school_changes.h"
#include "output/export_messages.h"
#include "output/name_order.h"
#include "output/shown_text.h"
#include "week/grid_import.h"

namespace app {
namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;

// The lesson list as the school has it; a school without one has none.
std::vector<std::string> LessonsOrNone(const data::SchoolFolder& folder) {
    try {
        return data::ReadLessonFile(folder);
    } catch (const data::FileError& e) {
        if (e.failure() != data::FileFailure::NotFound) throw;
    }
    return {};
}

std::vector<std::string> RegistryOrNone(const data::SchoolFolder& folder) {
    try {
        return data::ReadRegistry(folder);
    } catch (const data::FileError& e) {
        if (e.failure() != data::FileFailure::NotFound) throw;
    }
    return {};
}

// The bell times as the school has them; without a bell file the days get no start time.
data::BellTimes BellsOrNone(const data::SchoolFolder& folder) {
    data::BellTimes bells;
    try {
        data::ReadBellFile(folder, bells);
    } catch (const data::FileError& e) {
        if (e.failure() != data::FileFailure::NotFound) throw;
    }
    return bells;
}

// The bytes of the table, at most as many as a school file may have; false when it cannot be
// read, said on `err`.
bool ReadTable(const std::string& path, std::string& bytes, std::ostream& err) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "Не удалось открыть файл «" << path << "».\n";
        return false;
    }
    std::ostringstream all;
    std::string chunk(65536, '\0');
    std::uint64_t total = 0;
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
        total += static_cast<std::uint64_t>(in.gcount());
        if (total > data::kMaxFileBytes) {
            err << "Файл «" << path << "» слишком велик для таблицы расписания.\n";
            return false;
        }
        all.write(chunk.data(), in.gcount());
    }
    bytes = all.str();
    return true;
}

std::string Joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        if (!text.empty()) text += ", ";
        text += name;
    }
    return text;
}

}  // namespace

int RunImport(const ImportRequest& request, std::ostream& out, std::ostream& err) {
    if (!QFileInfo(output::Text(request.folder)).isDir()) {
        err << "Папка школы «" << request.folder << "» не найдена.\n";
        return kFailed;
    }
    const QString suffix = QFileInfo(output::Text(request.file)).suffix().toLower();
    if (suffix != QStringLiteral("csv")) {
        err << "Файл «" << request.file
            << "» не прочитан: импорт читает таблицы .csv (значения через запятую или точку с "
               "запятой, в кодировке UTF-8 или Windows-1251).\n";
        return kFailed;
    }
    std::string bytes;
    if (!ReadTable(request.file, bytes, err)) return kFailed;
    const data::SchoolFolder folder(request.folder);
    int status = kDone;
    const bool ran = output::RunDescribing(
        [&] {
            data::CsvTable table;
            try {
                table = data::ParseCsv(bytes);
            } catch (const std::length_error&) {
                err << "В файле «" << request.file << "» слишком много строк.\n";
                status = kFailed;
                return;
            }
            std::vector<std::string> lessons = LessonsOrNone(folder);
            const data::BellTimes bells = BellsOrNone(folder);
            const week::GridImport grid =
                week::ReadGrid(table.rows, lessons, bells, request.secondShift);
            if (grid.classes.empty()) {
                err << "В файле «" << request.file
                    << "» не найдено расписание: программа ищет строку с именами классов (5А, "
                       "10Б), столбец дней (Понедельник … Суббота или Пн … Сб) и столбец "
                       "номеров уроков (1–8).\n";
                status = kFailed;
                return;
            }
            const std::vector<std::string> registry = RegistryOrNone(folder);
            std::vector<std::string> existing;
            for (const week::GridClass& c : grid.classes) {
                const data::ClassNameProblem problem = data::CheckClassName(c.name);
                if (problem != data::ClassNameProblem::None) {
                    err << "Имя класса «" << c.name << "» нельзя сохранить.\n";
                    status = kFailed;
                    return;
                }
                if (data::RegistryHolds(registry, c.name)) existing.push_back(c.name);
            }
            if (!existing.empty() && !request.replace) {
                err << "Классы уже есть в школе: " << Joined(existing)
                    << ". Ничего не изменено; чтобы заменить их, добавьте --replace.\n";
                status = kExitClassesExist;
                return;
            }
            const output::NameOrder order;
            data::SchoolImport import;
            import.fileName = QFileInfo(output::Text(request.file)).fileName().toStdString();
            for (const week::GridClass& c : grid.classes)
                import.classes.emplace_back(c.name, c.week);
            import.russianLess = order.Less();
            if (!grid.newLessons.empty()) {
                lessons.insert(lessons.end(), grid.newLessons.begin(), grid.newLessons.end());
                std::stable_sort(lessons.begin(), lessons.end(), import.russianLess);
                import.lessons = lessons;
            }
            import.lessonOrder = lessons;
            if (!grid.teachers.empty()) {
                data::TeacherFile teachers =
                    data::ReadTeacherFile(folder).value_or(data::TeacherFile{});
                for (const data::LessonTeachers& line : grid.teachers) {
                    auto same = std::find_if(
                        teachers.lessons.begin(), teachers.lessons.end(), [&](const auto& l) {
                            return l.className == line.className && l.lesson == line.lesson;
                        });
                    if (same != teachers.lessons.end()) {
                        same->teachers = line.teachers;
                    } else {
                        teachers.lessons.push_back(line);
                    }
                }
                import.teachers = std::move(teachers);
            }
            if (!grid.rooms.empty()) {
                data::RoomFile rooms = data::ReadRoomFile(folder).value_or(data::RoomFile{});
                for (const data::LessonRoom& line : grid.rooms) {
                    auto same = std::find_if(
                        rooms.lessonRooms.begin(), rooms.lessonRooms.end(), [&](const auto& l) {
                            return l.className == line.className && l.lesson == line.lesson;
                        });
                    if (same != rooms.lessonRooms.end()) {
                        same->room = line.room;
                    } else {
                        rooms.lessonRooms.push_back(line);
                    }
                }
                import.rooms = std::move(rooms);
            }
            const data::ChangeDone done = data::ImportSchool(folder, import);
            out << "Импортировано из «" << import.fileName << "»: классов " << grid.classes.size()
                << " (новых " << grid.classes.size() - existing.size() << ", заменено "
                << existing.size() << "), новых уроков " << grid.newLessons.size() << ", учителей "
                << grid.teachers.size() << ", кабинетов " << grid.rooms.size() << ".\n";
            for (const std::string& cell : grid.notUnderstood) out << "Не понято: " << cell << "\n";
            if (!done.Recorded())
                err << "Изменение не записано в историю: его нельзя будет отменить.\n";
        },
        [&](const QString& message) { err << message.toStdString() << "\n"; });
    return ran ? status : kFailed;
}

}  // namespace app
