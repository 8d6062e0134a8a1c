// The Russian message of every failure the program tells of, and the one run that turns a failure
// into its message: the windows show it in a message box (ui/support/failure.h), the command line
// prints it. A file failure is told in data::DescribeFileError's words.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "data/class_files.h"
#include "data/file_error.h"
#include "data/restore.h"
#include "data/text_values.h"
#include "output/export_refusal.h"
#include "output/shown_text.h"

namespace output {

// «В списке классов «raspisaniy.txt» нет ни одного класса.» and its kin.
QString DescribeRefusal(const ExportRefusal& refusal);

// What the user is told about a partial result: which class files could not be read.
QString DescribeMissing(const std::vector<std::string>& missing);
// The same for the teachers' pages and sheet, which lack those classes' lessons.
QString DescribeMissingLessons(const std::vector<std::string>& missing);

// Why a text cannot be stored, naming the text.
QString DescribeUnstorable(const data::UnstorableValue& error);
QString DescribeStoreProblem(const QString& text, data::StoreProblem problem);
// Why a class name cannot be stored, naming it.
QString DescribeClassNameProblem(const QString& name, data::ClassNameProblem problem);
// Why a copy cannot be put back: damaged, or bringing a class name the editor refuses.
QString DescribeUnusableCopy(const data::UnusableCopy& error);

// Runs `work`; a file that cannot be read or written, an output the program refuses, a value
// that cannot be stored or a copy that cannot be put back is described and handed to `report`.
// Returns false when it failed.
template <class Work, class Report>
[[nodiscard]] bool RunDescribing(Work&& work, Report&& report) {
    try {
        work();
        return true;
    } catch (const data::FileError& error) {
        report(Text(data::DescribeFileError(error)));
    } catch (const ExportRefusal& refusal) {
        report(DescribeRefusal(refusal));
    } catch (const data::UnstorableValue& error) {
        report(DescribeUnstorable(error));
    } catch (const data::UnusableCopy& error) {
        report(DescribeUnusableCopy(error));
    }
    return false;
}

}  // namespace output
