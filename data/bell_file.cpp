#include "data/bell_file.h"

#include "data/text_file.h"

namespace data {

void ReadBellFile(Module1& module) {
    TextReader reader(kBellFile);
    int shift = 1;
    int position = 1;
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (line == "*") {
            shift = 2;
            position = 1;
            continue;
        }
        if (position <= kBellPositions) module.Bell(shift, position) = std::move(line);
        ++position;
    }
}

void savezvon(const Module1& module) {
    for (int shift = 1; shift <= kShifts; ++shift) {
        for (int position = 1; position <= kBellPositions; ++position) {
            const std::string& time = module.Bell(shift, position);
            StoreProblem problem = CheckValue(time, ValueKind::BellTime);
            if (problem != StoreProblem::None) throw UnstorableValue(time, problem);
        }
    }
    TextWriter writer;
    for (int position = 1; position <= kBellPositions; ++position) {
        writer.PrintLine(module.Bell(1, position));
    }
    writer.PrintLine("*");
    for (int position = 1; position <= kBellPositions; ++position) {
        writer.PrintLine(module.Bell(2, position));
    }
    writer.WriteFile(kBellFile);
}

}  // namespace data
