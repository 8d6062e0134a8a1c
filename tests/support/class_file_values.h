// The week of a class file made of given values, one a line, each written as the program writes
// a value: for tests that say what a file holds value by value.
#pragma once

#include <string>
#include <vector>

#include "data/class_files.h"
#include "data/school.h"
#include "data/text_values.h"

namespace testing_support {

inline std::string ClassFileOf(const std::vector<std::string>& values) {
    data::TextWriter writer;
    for (const std::string& value : values) writer.PrintLine(data::FieldForFile(value));
    return writer.Bytes();
}

inline data::WeekPlan WeekOf(const std::vector<std::string>& values) {
    return data::ParseClassFile(ClassFileOf(values));
}

}  // namespace testing_support
