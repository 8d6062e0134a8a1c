// Comparing a name with a lower-case one regardless of case, without folding a copy: it must
// agree with the folded copy for every kind of byte the school's files can hold.
#include "week/text_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FoldsTo, AgreesWithTheFoldedCopy) {
    struct Case {
        std::string text;
        std::string folded;
        bool equal;
    };
    const Case cases[] = {
        {"Физкультура", "физкультура", true},
        {"ФИЗИЧЕСКАЯ КУЛЬТУРА", "физическая культура", true},
        {"физкультура", "физкультура", true},
        {"ЁЖ Ѣ ΣΑ", "ёж ѣ σα", true},
        {"Art", "art", true},
        {"", "", true},
        // The same length but another letter, at the first and at the last byte.
        {"Информатика", "физкультура", false},
        {"Физкультурa", "физкультура", false},
        // A capital is never kept: the folded form is lower case.
        {"Физкультура", "Физкультура", false},
        // A byte that starts no sequence, or a lead byte at the end, stands for itself.
        {std::string("\xD0") + "A", std::string("\xD0") + "a", true},
        {std::string("a\xD0"), std::string("a\xD0"), true},
        {std::string("\xD0\xD0"), std::string("\xD0\xB0"), false},
        {"Физкультура ", "физкультура", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(week::FoldsTo(c.text, c.folded), c.equal) << c.text << " / " << c.folded;
        EXPECT_EQ(week::FoldsTo(c.text, c.folded), week::FoldedCase(c.text) == c.folded) << c.text;
    }
}

}  // namespace
