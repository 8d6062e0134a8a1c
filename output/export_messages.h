// The Russian messages of the outputs (a file failure is told in data::DescribeFileError's
// words): the windows show them in a message box, the command line prints them.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "output/export_refusal.h"
#include "output/shown_text.h"

namespace output {

// «В списке классов «raspisaniy.txt» нет ни одного класса.» and its kin.
QString DescribeRefusal(const ExportRefusal& refusal);

// What the user is told about a partial result: which class files could not be read.
QString DescribeMissing(const std::vector<std::string>& missing);
// The same for the teachers' pages and sheet, which lack those classes' lessons.
QString DescribeMissingLessons(const std::vector<std::string>& missing);

// Runs `work`, which reads the school or writes an output; a file failure or a refusal is
// described and handed to `report`. Returns false when it failed.
template <class Work, class Report>
[[nodiscard]] bool RunDescribingExport(Work&& work, Report&& report) {
    try {
        work();
        return true;
    } catch (const data::FileError& error) {
        report(Text(data::DescribeFileError(error)));
    } catch (const ExportRefusal& refusal) {
        report(DescribeRefusal(refusal));
    }
    return false;
}

}  // namespace output
