// The names of the spreadsheet's sheets: what a sheet name may hold, its length, and no two
// alike regardless of case.
#include <QtTest>
#include <set>
#include <string>
#include <vector>

#include "output/xlsx_file.h"

class SheetNamesTest : public QObject {
    Q_OBJECT

  private slots:
    void namesAreValidAndUnique() {
        struct Case {
            const char* what;
            std::vector<std::string> classes;
            std::vector<std::string> names;
        };
        const std::string long40 = "Очень длинное название класса для листа!";  // 40 characters
        const std::string first31 = "Очень длинное название класса д";
        const std::string first27 = "Очень длинное название клас";
        const Case cases[] = {
            {"plain names stay", {"5А", "11 Б"}, {"5А", "11 Б"}},
            {"forbidden characters", {"a[b]c:d*e?f/g\\h"}, {"a_b_c_d_e_f_g_h"}},
            {"at most 31 characters, Cyrillic counted as one", {long40}, {first31}},
            {"a suffix makes room for itself", {long40, long40 + "?"}, {first31, first27 + " (2)"}},
            {"case does not tell sheets apart",
             {"5А", "5а", "5A", "5a"},
             {"5А", "5а (2)", "5A", "5a (2)"}},
            {"Ё and ё", {"Ёлка", "ёлка"}, {"Ёлка", "ёлка (2)"}},
            {"letters past the basic alphabets",
             {"Ґ1", "ґ1", "Ї2", "ї2", "Ä3", "ä3", "Ω4", "ω4"},
             {"Ґ1", "ґ1 (2)", "Ї2", "ї2 (2)", "Ä3", "ä3 (2)", "Ω4", "ω4 (2)"}},
            {"control characters", {"5\x01А", "\t7Б\x1f"}, {"5_А", "_7Б_"}},
            {"alike after the forbidden characters",
             {"5/А", "5\\А", "5:А"},
             {"5_А", "5_А (2)", "5_А (3)"}},
            {"a suffix that is taken already", {"А", "а", "А (2)"}, {"А", "а (2)", "А (2) (2)"}},
            {"apostrophes at the ends", {"'5А'", "'"}, {"_5А_", "_"}},
            {"the name the spreadsheet keeps", {"History"}, {"History (2)"}},
            {"empty", {""}, {"Класс"}},
        };
        for (const Case& c : cases) QVERIFY2(output::SheetNames(c.classes) == c.names, c.what);
    }

    void namesNeverExceedTheLimit() {
        // Many classes sharing one long beginning: every name keeps to 31 characters and no two
        // fold to the same text.
        const std::vector<std::string> classes(120, std::string(40, 'x'));
        const std::vector<std::string> names = output::SheetNames(classes);
        std::set<std::string> seen;
        for (const std::string& name : names) {
            QVERIFY2(name.size() <= 31u, name.c_str());
            QVERIFY2(seen.insert(name).second, name.c_str());
        }
        QCOMPARE(names[119], std::string(25, 'x') + " (120)");
    }
};

QTEST_APPLESS_MAIN(SheetNamesTest)
#include "sheet_names_test.moc"
