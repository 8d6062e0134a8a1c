/*
 * Converts the bell times of two shifts to text lines and back. Both readers, from bytes and from
 * the folder, only build a TextReader and then share ReadTimes, so they follow the same rules.
 * Writing to the folder goes through BellFileBytes, which checks every time before it prints the
 * first one.
 */
#include "data/bell_file.h"

#include "data/backups.h"
#include "data/text_values.h"

namespace data {
namespace {

// Reads the times into a copy, so that a file that fails midway changes nothing.
void ReadTimes(TextReader& reader, BellTimes& times) {
    BellTimes read = times;
    int shift = 1;
    int lesson = 1;
    while (!reader.AtEnd()) {
        std::string line = reader.ReadLine();
        if (line == "*") {
            shift = 2;
            lesson = 1;
            continue;
        }
        // A ninth line of the first shift is read and dropped, but the loop must go on, because
        // the "*" is still ahead.
        if (lesson <= kBellsPerShift) read.At(shift, lesson) = std::move(line);
        ++lesson;
        // After the second shift's eighth line `lesson` is 9 and nothing more is wanted.
        if (shift == 2 && lesson > kBellsPerShift) break;
    }
    times = std::move(read);
}

}  // namespace

void ParseBellFile(std::string_view bytes, BellTimes& times) {
    TextReader reader = TextReader::FromBytes(bytes);
    ReadTimes(reader, times);
}

std::string BellFileBytes(const BellTimes& times) {
    for (const auto& shift : times.shifts) {
        for (const std::string& time : shift) RequireStorable(time, ValueKind::BellTime);
    }
    TextWriter writer;
    for (int lesson = 1; lesson <= kBellsPerShift; ++lesson) writer.PrintLine(times.At(1, lesson));
    writer.PrintLine("*");
    for (int lesson = 1; lesson <= kBellsPerShift; ++lesson) writer.PrintLine(times.At(2, lesson));
    return writer.Bytes();
}

void ReadBellFile(const SchoolFolder& folder, BellTimes& times) {
    TextReader reader = TextReader::FromFile(folder, kBellFile, ReadExtent::AsNeeded);
    ReadTimes(reader, times);
}

void WriteBellFile(const SchoolFolder& folder, const BellTimes& times) {
    const std::string bytes = BellFileBytes(times);
    ReplaceWithBackup(folder, kBellFile, bytes);
}

}  // namespace data
