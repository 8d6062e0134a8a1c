// The Russian messages of the outputs and of every file failure: the windows show them in a
// message box, the command line prints them.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data/file_error.h"
#include "output/export_refusal.h"

namespace output {

// «Не удалось открыть файл «raspisaniy.txt»: файл не найден.» and its kin, in the words of
// week::DescribeFileError, the file's name cut for showing.
QString DescribeFileError(const data::FileError& error);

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
        report(DescribeFileError(error));
    } catch (const ExportRefusal& refusal) {
        report(DescribeRefusal(refusal));
    }
    return false;
}

}  // namespace output
