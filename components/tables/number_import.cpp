/*
 * Reads lines of numbers from a text file or string, keeps the lines whose count of numbers
 * matches the target's data columns, and writes them as rows through a TImportTarget.
 * ImportNumberLines works the final row count out in advance, checks every value with
 * CheckCellText, and only then adds row groups, writes cells and deletes surplus groups.
 * TableTarget maps that interface onto a chart table's visible columns and row-group commands.
 */
#include "tables/number_import.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "fields/exceptions.h"
#include "tables/grid_table_chart.h"

namespace velmor::components {

namespace {

// Used only to find where a number ends; leading blanks and tabs are skipped separately.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '\r';
}

// The chart table itself as an import target.
class TableTarget : public TImportTarget {
  public:
    explicit TableTarget(TGridTableChart& table) : table_(table) {}
    int DataColumnCount() const override { return table_.VisibleColumnCount(); }
    int RowCount() const override { return table_.RowCount(); }
    int MaxRows() const override { return table_.MaxRows(); }
    int MinRows() const override { return table_.MinRows(); }
    int RowGroup() const override { return table_.RowGroup(); }
    void AddRow() override { table_.AddRowGroup(); }
    void SetCellText(int AColumn, int ARow, const std::string& AText) override {
        // Import column k is the k-th visible column, so it is mapped to the table's own column
        // index before the cell is set.
        table_.SetCellText(table_.IndexOfColumn(table_.VisibleColumns(AColumn)), ARow, AText);
    }
    void CheckCellText(int AColumn, const std::string& AText) const override {
        table_.VisibleColumns(AColumn)->CheckText(AText);
    }
    void DeleteRow(int ARow) override { table_.DeleteRowGroup(ARow); }

  private:
    TGridTableChart& table_;
};

}  // namespace

int ParseNumbers(const std::string& ALine, std::vector<Extended>& ANumbers) {
    ANumbers.clear();
    std::size_t pos = 0;
    // Once 15 numbers are read, the rest of the line is ignored.
    while (static_cast<int>(ANumbers.size()) < kMaxNumbersPerLine) {
        while (pos < ALine.size() && (ALine[pos] == ' ' || ALine[pos] == '\t')) ++pos;
        std::size_t end = pos;
        while (end < ALine.size() && !isSeparator(ALine[end])) ++end;
        Extended value = 0;
        const bool converted = tryParseDecimal(std::string_view(ALine).substr(pos, end - pos), value);
        if (end == ALine.size()) {
            // The rest of the line is the last number; when it does not convert it is ignored.
            if (converted) ANumbers.push_back(value);
            break;
        }
        // Example: "1,x,3" stops at "x" and yields 1, while "1,2,x" reaches the end with "x" and
        // yields 2.
        if (!converted) break;
        ANumbers.push_back(value);
        pos = end + 1;
    }
    return static_cast<int>(ANumbers.size());
}

std::vector<std::string> SplitLines(const std::string& AText) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < AText.size()) {
        std::size_t end = start;
        while (end < AText.size() && AText[end] != '\n' && AText[end] != '\r') ++end;
        lines.push_back(AText.substr(start, end - start));
        // A CR directly followed by LF is one break, so "a\r\nb" gives two lines, but "a\n\nb"
        // gives "a", "" and "b".
        if (end < AText.size() && AText[end] == '\r' && end + 1 < AText.size() && AText[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::vector<std::string> ReadTextLines(const std::string& AFileName) {
    // Opened in binary so carriage returns reach SplitLines unchanged.
    std::ifstream file(AFileName, std::ios::binary);
    if (!file) throw EInOutError(std::strerror(errno != 0 ? errno : ENOENT));
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) throw EInOutError(std::strerror(errno != 0 ? errno : EIO));
    return SplitLines(text.str());
}

namespace {

// The first row of the row group that holds ARow.
int groupStart(int ARow, int AGroup) {
    // Example: with groups of 3, row 7 lies in the group that starts at row 6.
    return AGroup * (ARow / AGroup);
}

std::string plural(int ACount, const char* AOne, const char* AMany) {
    return std::to_string(ACount) + " " + (ACount == 1 ? AOne : AMany);
}

}  // namespace

TImportResult ImportNumberLines(const std::vector<std::string>& ALines, TImportTarget& ATarget) {
    const int columns = ATarget.DataColumnCount();
    const int maxRows = ATarget.MaxRows();
    const int group = std::max(1, ATarget.RowGroup());
    TImportResult result;
    if (columns == 0) return result;

    std::vector<std::vector<Extended>> rows;
    std::vector<std::size_t> lineOfRow;  // 0-based
    std::vector<Extended> numbers;
    for (std::size_t line = 0; line < ALines.size(); ++line) {
        // Lines with a different count are skipped and are not counted as left out.
        if (ParseNumbers(ALines[line], numbers) != columns) continue;
        rows.push_back(numbers);
        lineOfRow.push_back(line);
    }
    // The rows the table ends with, found before anything is changed: row groups are added while rows are
    // missing and MaxRows lets them in, then the groups after the last imported row go.
    const int found = static_cast<int>(rows.size());
    int wanted = maxRows > 0 ? std::min(found, maxRows) : found;
    int rowsAfter = ATarget.RowCount();
    while (rowsAfter < wanted) {
        // Example: MaxRows 5, groups of 2, 4 rows, 7 lines found: adding a group would make 6
        // rows, so wanted drops to 4 and 3 lines are left out.
        if (maxRows > 0 && rowsAfter + group > maxRows) {
            wanted = rowsAfter;
            break;
        }
        rowsAfter += group;
    }
    while (rowsAfter > wanted && groupStart(rowsAfter - 1, group) >= wanted) rowsAfter = groupStart(rowsAfter - 1, group);
    result.LeftOut = found - wanted;
    if (wanted == 0) return result;
    // The test uses the projected row count, so old rows that share the last imported group count
    // too.
    if (rowsAfter < ATarget.MinRows()) {
        result.Refused = true;
        result.LeftOut = 0;
        result.Message = "The values make " + plural(wanted, "row", "rows") + ", but the table needs at least " +
                         plural(ATarget.MinRows(), "row", "rows") + ". Nothing was imported.";
        return result;
    }

    // The same 8-digit text is both checked and written, so a value that passes the check cannot
    // be refused when it is stored.
    const auto cellText = [&rows](int row, int k) {
        return formatGeneral(rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(k)], kCellDigits);
    };
    // Every value is checked before the first is written: a refused one leaves the table as it was, never
    // half replaced.
    for (int row = 0; row < wanted; ++row) {
        for (int k = 0; k < columns; ++k) {
            try {
                ATarget.CheckCellText(k, cellText(row, k));
            } catch (const EAssignError& e) {
                std::string reason = e.what();
                // A period is appended because " Nothing was imported." follows the reason.
                if (reason.empty() || reason.back() != '.') reason += '.';
                result.Refused = true;
                result.LeftOut = 0;
                // lineOfRow is 0-based and the message shows 1-based line numbers.
                result.Message = "Line " + std::to_string(lineOfRow[static_cast<std::size_t>(row)] + 1) +
                                 ", value " + cellText(row, k) + ": " + reason + " Nothing was imported.";
                return result;
            }
        }
    }
    for (int row = 0; row < wanted; ++row) {
        // AddRow adds a whole group, so the other rows of that group already exist on the next
        // passes.
        if (row >= ATarget.RowCount()) ATarget.AddRow();
        for (int k = 0; k < columns; ++k) ATarget.SetCellText(k, row, cellText(row, k));
        ++result.Imported;
    }
    // Repeats the trimming of the projection on the live table, so it ends with the row count
    // found earlier.
    while (ATarget.RowCount() > result.Imported && groupStart(ATarget.RowCount() - 1, group) >= result.Imported) {
        ATarget.DeleteRow(ATarget.RowCount() - 1);
    }
    if (result.LeftOut > 0) {
        result.Message = "The table holds at most " + plural(wanted, "row", "rows") + ": " +
                         plural(result.LeftOut, "line", "lines") + " of values " +
                         (result.LeftOut == 1 ? "was" : "were") + " left out.";
    }
    return result;
}

// For use without an editor window: the table's own row-group commands serve as the target.
TImportResult ImportNumberLines(const std::vector<std::string>& ALines, TGridTableChart& ATable) {
    TableTarget target(ATable);
    return ImportNumberLines(ALines, target);
}

}  // namespace velmor::components
