#include "data/school_files.h"

#include <algorithm>
#include <cctype>

namespace data {

SchoolFileKind KindOfFile(std::string_view fileName) {
    struct Named {
        const char* name;
        SchoolFileKind kind;
    };
    static constexpr Named kOwn[] = {
        {kRegistryFile, SchoolFileKind::Registry},
        {kBellFile, SchoolFileKind::Bells},
        {kLessonFile, SchoolFileKind::Lessons},
        {kTeacherFile, SchoolFileKind::Teachers},
        {kSubstitutionFile, SchoolFileKind::Substitutions},
        {kRoomFile, SchoolFileKind::Rooms},
        {kColorFile, SchoolFileKind::Colors},
        {kLockFile, SchoolFileKind::Lock},
        {kBackupFolder, SchoolFileKind::BackupFolder},
        {kHistoryFile, SchoolFileKind::History},
        {kSchoolFile, SchoolFileKind::SchoolDetails},
    };
    for (const Named& own : kOwn) {
        if (fileName == own.name) return own.kind;
    }
    if (fileName.ends_with(kTextEnding) && fileName.find('/') == std::string_view::npos) {
        return SchoolFileKind::ClassFile;
    }
    return SchoolFileKind::Other;
}

bool GetsCopies(SchoolFileKind kind) {
    switch (kind) {
        case SchoolFileKind::Registry:
        case SchoolFileKind::ClassFile:
        case SchoolFileKind::Bells:
        case SchoolFileKind::Lessons:
        case SchoolFileKind::Teachers:
        case SchoolFileKind::Substitutions:
        case SchoolFileKind::Rooms:
        case SchoolFileKind::SchoolDetails:
            return true;
        case SchoolFileKind::Colors:
        case SchoolFileKind::Lock:
        case SchoolFileKind::BackupFolder:
        case SchoolFileKind::History:
        case SchoolFileKind::Other:
            break;
    }
    return false;
}

bool KeepsBackups(std::string_view fileName) { return GetsCopies(KindOfFile(fileName)); }

bool IsPlainFileName(std::string_view name) {
    if (name.empty()) return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
    }
    return true;
}

std::string ClassFileName(std::string_view className) {
    std::string name(className);
    name += kTextEnding;
    return name;
}

std::string ClassNameOfFile(std::string_view fileName) {
    return std::string(fileName.substr(0, fileName.size() - kTextEnding.size()));
}

bool IsOwnFileInAnyCase(std::string_view fileName) {
    std::string lower(fileName);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    switch (KindOfFile(lower)) {
        case SchoolFileKind::Registry:
        case SchoolFileKind::Bells:
        case SchoolFileKind::Lessons:
        case SchoolFileKind::Teachers:
        case SchoolFileKind::Substitutions:
        case SchoolFileKind::Rooms:
        case SchoolFileKind::SchoolDetails:
        case SchoolFileKind::Colors:
            return true;
        default:
            return false;
    }
}

}  // namespace data
