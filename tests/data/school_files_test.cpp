// What a name in the school folder stands for, and which files get copies.
#include "data/school_files.h"

#include <gtest/gtest.h>

namespace {

using data::SchoolFileKind;

TEST(SchoolFilesTest, EveryNameHasItsKind) {
    struct Case {
        const char* name;
        SchoolFileKind kind;
        bool copies;
    };
    const Case cases[] = {
        {"raspisaniy.txt", SchoolFileKind::Registry, true},
        {"zvonki.txt", SchoolFileKind::Bells, true},
        {"uroki.txt", SchoolFileKind::Lessons, true},
        {"uchitelya.txt", SchoolFileKind::Teachers, true},
        {"zameny.txt", SchoolFileKind::Substitutions, true},
        {"kabinety.txt", SchoolFileKind::Rooms, true},
        {"shkola.txt", SchoolFileKind::SchoolDetails, true},
        {"config.txt", SchoolFileKind::Colors, false},
        {".raspisanie.lock", SchoolFileKind::Lock, false},
        {"backup", SchoolFileKind::BackupFolder, false},
        {"backup/izmeneniya.txt", SchoolFileKind::History, false},
        {"5А.txt", SchoolFileKind::ClassFile, true},
        {".txt", SchoolFileKind::ClassFile, true},  // the class saved without a name
        // Another case is another name: a class of that name, whose name the editor refuses.
        {"Raspisaniy.txt", SchoolFileKind::ClassFile, true},
        {"5А.txt.удалён", SchoolFileKind::Other, false},
        {"backup/5А.txt", SchoolFileKind::Other, false},
        {"5А", SchoolFileKind::Other, false},
        {"", SchoolFileKind::Other, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(data::KindOfFile(c.name), c.kind);
        EXPECT_EQ(data::KeepsBackups(c.name), c.copies);
    }
}

TEST(SchoolFilesTest, OwnFilesAreKnownInAnyCase) {
    for (const char* own : {"raspisaniy.txt", "ZVONKI.txt", "Uroki.TXT", "CoNfIg.txt",
                            "Uchitelya.txt", "KABINETY.txt", "Shkola.TXT"}) {
        EXPECT_TRUE(data::IsOwnFileInAnyCase(own)) << own;
    }
    for (const char* other :
         {"5А.txt", "raspisaniy", ".raspisanie.lock", "backup", "zvonki.txt2"}) {
        EXPECT_FALSE(data::IsOwnFileInAnyCase(other)) << other;
    }
}

TEST(SchoolFilesTest, AClassNameAndItsFileNameGoBothWays) {
    for (const char* name : {"5А", "", "10 Б, профиль", "5А.2026-01-01_00-00-00"}) {
        SCOPED_TRACE(name);
        const std::string file = data::ClassFileName(name);
        EXPECT_EQ(data::KindOfFile(file), SchoolFileKind::ClassFile);
        EXPECT_EQ(data::ClassNameOfFile(file), name);
    }
}

}  // namespace
