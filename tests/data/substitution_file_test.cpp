// The substitutions file byte for byte: its two kinds of line, the lines kept, the order it is
// written in, the dates, and a day's change saved and undone through the school folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/file_error.h"
#include "data/history.h"
#include "data/restore.h"
#include "data/school_changes.h"
#include "data/school_files.h"
#include "data/substitution_file.h"
#include "data/text_codec.h"
#include "data/text_values.h"
#include "tests/support/temp_folder.h"

namespace {

using testing_support::TempFolder;
using Strings = std::vector<std::string>;

std::string Cp1251(const std::string& text) { return data::EncodeCp1251(text).value(); }

struct FileCase {
    const char* name;
    std::string input;  // UTF-8 text of the file as it stands
    Strings registry;
    std::string written;  // UTF-8 text of the file the program writes back
    size_t absences;
    size_t lessons;
    size_t kept;
};

class SubstitutionFileCases : public ::testing::TestWithParam<FileCase> {};

TEST_P(SubstitutionFileCases, ReadAndWrittenBack) {
    const FileCase& c = GetParam();
    const data::SubstitutionFile file = data::ParseSubstitutionFile(Cp1251(c.input));
    EXPECT_EQ(file.absences.size(), c.absences);
    EXPECT_EQ(file.substitutions.size(), c.lessons);
    EXPECT_EQ(file.keptLines.size(), c.kept);
    const std::string bytes = data::SubstitutionFileBytes(file, c.registry);
    EXPECT_EQ(bytes, Cp1251(c.written));
    EXPECT_EQ(data::SubstitutionFileBytes(data::ParseSubstitutionFile(bytes), c.registry), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SubstitutionFileCases,
    ::testing::Values(
        FileCase{"DayInItsOrder",
                 "12.01.2027,6Б,3,Иванова И. П.,,,\r\n"
                 "12.01.2027,5А,2,Иванова И. П.,Петров С. С.,,\r\n"
                 "12.01.2027,отсутствует,Иванова И. П.,болезнь\r\n",
                 {"5А", "6Б"},
                 "12.01.2027,отсутствует,Иванова И. П.,болезнь\r\n"
                 "12.01.2027,5А,2,Иванова И. П.,Петров С. С.,,\r\n"
                 "12.01.2027,6Б,3,Иванова И. П.,,,\r\n",
                 1,
                 2,
                 0},
        FileCase{"DatesInOrderOfTheCalendarNotOfTheText",
                 "01.02.2027,5А,1,Б,В,,\r\n"
                 "31.01.2027,5А,4,Б,,Русский язык,\"контрольная, 2 часть\"\r\n"
                 "31.01.2027,5А,2,Б,В,,\r\n",
                 {"5А"},
                 "31.01.2027,5А,2,Б,В,,\r\n"
                 "31.01.2027,5А,4,Б,,Русский язык,\"контрольная, 2 часть\"\r\n"
                 "01.02.2027,5А,1,Б,В,,\r\n",
                 0,
                 3,
                 0},
        FileCase{"ClassesOutsideTheRegistryAfterItsOnes",
                 "12.01.2027,Кружок,1,А,Б,,\r\n12.01.2027,9В,1,А,Б,,\r\n12.01.2027,5А,5,А,Б,,\r\n",
                 {"5А"},
                 "12.01.2027,5А,5,А,Б,,\r\n12.01.2027,Кружок,1,А,Б,,\r\n12.01.2027,9В,1,А,Б,,\r\n",
                 0,
                 3,
                 0},
        FileCase{"UnreadableLinesKeptAtTheEnd",
                 "31.02.2027,5А,1,А,Б,,\r\n"  // no such date
                 "12.01.2027,5А,9,А,Б,,\r\n"  // no lesson 9
                 "12.01.2027,5А,1,А,Б\r\n"    // five values
                 "вторник,отсутствует,А,болезнь\r\n"
                 "12.01.2027,5А,1,,Б,,\r\n"  // nobody absent
                 "\r\n"
                 "12.01.2027,отсутствует,Г,курсы\r\n",
                 {"5А"},
                 "12.01.2027,отсутствует,Г,курсы\r\n"
                 "31.02.2027,5А,1,А,Б,,\r\n12.01.2027,5А,9,А,Б,,\r\n12.01.2027,5А,1,А,Б\r\n"
                 "вторник,отсутствует,А,болезнь\r\n12.01.2027,5А,1,,Б,,\r\n\r\n",
                 1,
                 0,
                 6},
        FileCase{"LineEndsOfAnyKindAndNoneAtTheEnd",
                 "12.01.2027,отсутствует,\" Г \",\nl2.01.2027,x\r12.01.2027,5А,1,Г,,,",
                 {},
                 "12.01.2027,отсутствует,\" Г \",\r\n12.01.2027,5А,1,Г,,,\r\nl2.01.2027,x\r\n",
                 1,
                 1,
                 1}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return info.param.name; });

TEST(SubstitutionFileTest, DatesOfTheCalendarOnly) {
    struct Case {
        const char* text;
        bool date;
    };
    for (const Case& c :
         {Case{"12.01.2027", true}, Case{" 29.02.2028 ", true}, Case{"29.02.2027", false},
          Case{"1.01.2027", false}, Case{"12-01-2027", false}, Case{"00.01.2027", false},
          Case{"12.13.2027", false}, Case{"", false}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(data::DateFromText(c.text).has_value(), c.date);
    }
    const data::Date date{2027, 1, 12};
    EXPECT_EQ(data::DateText(date), "12.01.2027");
    EXPECT_EQ(data::WeekdayOf(date), 2);
    EXPECT_EQ(data::WeekdayOf({2027, 1, 17}), 7);
    EXPECT_EQ(data::LongDateText(date), "вторник, 12 января 2027 г.");
}

TEST(SubstitutionFileTest, TooManyLinesIsRefused) {
    const std::string bytes(data::kMaxListValues + 1, '\n');
    try {
        data::ParseSubstitutionFile(bytes);
        FAIL() << "a file of more lines than a list holds was read";
    } catch (const data::FileError& error) {
        EXPECT_EQ(error.fileName(), data::kSubstitutionFile);
        EXPECT_EQ(error.failure(), data::FileFailure::TooLarge);
    }
}

TEST(SubstitutionFileTest, RenamedTeacherEverywhere) {
    data::SubstitutionFile file = data::ParseSubstitutionFile(
        Cp1251("12.01.2027,отсутствует,А,болезнь\r\n12.01.2027,5А,1,А,Б,,\r\n"
               "13.01.2027,5А,1,Б,А,,\r\n"));
    data::RenameTeacherIn(file, "А", "Алексеева А. А.");
    EXPECT_EQ(data::SubstitutionFileBytes(file, {"5А"}),
              Cp1251("12.01.2027,отсутствует,Алексеева А. А.,болезнь\r\n"
                     "12.01.2027,5А,1,Алексеева А. А.,Б,,\r\n"
                     "13.01.2027,5А,1,Б,Алексеева А. А.,,\r\n"));
}

TEST(SubstitutionFileTest, DayChangedThenUndoneByteForByte) {
    TempFolder folder;
    const std::string before =
        Cp1251("11.01.2027,5А,1,А,Б,,\r\n12.01.2027,отсутствует,А,болезнь\r\nстрока от руки\r\n");
    folder.Write(data::kSubstitutionFile, before);
    const data::SubstitutionFile read = data::ReadSubstitutionFile(folder.school());
    data::SubstitutionFile changed = read;
    const data::Date day{2027, 1, 12};
    data::ReplaceDate(changed, day, {{day, "А", "курсы"}},
                      {{day, "5А", 2, "А", "", "", ""}, {day, "6Б", 1, "А", "Б", "", ""}});
    EXPECT_EQ(data::ChangedDates(read, changed), std::vector<data::Date>{day});
    ASSERT_TRUE(data::SaveSubstitutions(folder.school(), read, changed, {"5А", "6Б"}));
    EXPECT_EQ(folder.Read(data::kSubstitutionFile),
              Cp1251("11.01.2027,5А,1,А,Б,,\r\n12.01.2027,отсутствует,А,курсы\r\n"
                     "12.01.2027,5А,2,А,,,\r\n12.01.2027,6Б,1,А,Б,,\r\nстрока от руки\r\n"));
    // Nothing changed writes nothing and makes no entry.
    EXPECT_FALSE(data::SaveSubstitutions(folder.school(), changed, changed, {"5А", "6Б"}));

    const std::vector<data::HistoryEntry> history = data::ReadHistory(folder.school());
    ASSERT_EQ(history.size(), 1u);
    EXPECT_EQ(history[0].what, "Изменены замены на 12.01.2027");
    static_cast<void>(data::UndoChange(folder.school(), history[0]));
    EXPECT_EQ(folder.Read(data::kSubstitutionFile), before);
}

TEST(SubstitutionFileTest, NoFileIsNoSubstitutions) {
    TempFolder folder;
    EXPECT_EQ(data::ReadSubstitutionFile(folder.school()), data::SubstitutionFile{});
    // A first save makes the file, and undoing it takes the file away again.
    const data::Date day{2027, 1, 12};
    data::SubstitutionFile file;
    data::ReplaceDate(file, day, {{day, "А", ""}}, {});
    ASSERT_TRUE(data::SaveSubstitutions(folder.school(), {}, file, {}));
    EXPECT_EQ(folder.Read(data::kSubstitutionFile), Cp1251("12.01.2027,отсутствует,А,\r\n"));
    static_cast<void>(data::UndoChange(folder.school(), data::ReadHistory(folder.school()).at(0)));
    EXPECT_FALSE(folder.Has(data::kSubstitutionFile));
}

}  // namespace
