/*
 * Tests for the chart table editor form. The fixture installs chart editors into a space, sets up
 * the chart columns of a grid table, and fills its x and y float columns. Each test opens the form
 * through showEditor and checks the form's chart picture, grid, buttons and the messages the
 * recording service collected. The fixture's destructor deletes any form the table still reports
 * as its editor. Tests that loop over cases delete their form at the end of each case, before the
 * next case opens another.
 */
#include "tables/widgets/table_chart_form.h"

#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "editor_fixtures.h"
#include "platform/clipboard_service.h"
#include "platform/file_dialog_service.h"
#include "platform/message_service.h"
#include "platform/text_editor_service.h"
#include "support/test_support.h"

namespace velmor::components {
namespace {

using namespace testing;

// Member order matters: table is built from space, so space must be declared before it, and table
// is destroyed first.
class ChartFormTest : public ::testing::Test {
  protected:
    ChartFormTest() {
        installChartTableEditors(space);
        pointChartColumns(table);
    }
    // The dynamic_cast yields null when the table has no open editor form, so nothing is deleted.
    ~ChartFormTest() override {
        if (QWidget* open = dynamic_cast<QWidget*>(table.EditorForm())) delete open;
    }

    // Cell takes the column first and the row second. For example, {{0, 1}, {1, 2}} makes 2 rows
    // with Cell(0, 1) = 1 as the x and Cell(1, 1) = 2 as the y of row 1.
    void fill(const std::vector<std::pair<double, double>>& rows) {
        table.SetRowCount(static_cast<int>(rows.size()));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            table.Cell(0, static_cast<int>(r)).SetFloat(rows[r].first);
            table.Cell(1, static_cast<int>(r)).SetFloat(rows[r].second);
        }
    }

    TTableChartForm& open() { return showEditor<TTableChartForm>(table); }

    platform::RecordingMessages messages;
    TTableSpaceChart space;
    TGridTableChart table{space};
};

// Eight rows fill the y axis up to the largest value, 128, while the grid beside the chart shows
// only 5 of them at once.
TEST_F(ChartFormTest, TwoColumnsDrawOneSeriesWithoutLegendBesideAtMostFiveRows) {
    fill({{0, 1}, {1, 2}, {2, 4}, {3, 8}, {4, 16}, {5, 32}, {6, 64}, {7, 128}});
    TTableChartForm& form = open();
    const ChartPicture& picture = form.chart()->picture();
    EXPECT_FALSE(picture.secondSeries);
    EXPECT_FALSE(picture.legend);
    EXPECT_EQ(picture.series[0].points.size(), 8u);
    EXPECT_EQ(picture.x.title, "Deflection y (in)");
    EXPECT_EQ(picture.y.range.maximum, 128);
    EXPECT_TRUE(form.chart()->isVisible());
    EXPECT_EQ(form.visibleRowCount(), 5);

    // A committed value is drawn at once.
    form.grid()->moveCurrent(7, 1);
    typeIntoCurrentCell(form, "2*100");
    QTest::keyClick(form.grid(), Qt::Key_Return);
    EXPECT_EQ(form.chart()->picture().series[0].points[7].second, 200);
}

// The second series spans 3 to -1 and the first spans 1 to 2, so the shared y range becomes -1 to
// 3.
TEST_F(ChartFormTest, ThreeColumnsDrawTwoSeriesWithLegend) {
    addFloat(table, "Resistance p, long-term", "F/L");
    fill({{0, 1}, {1, 2}});
    table.Cell(2, 0).SetFloat(3);
    table.Cell(2, 1).SetFloat(-1);
    TTableChartForm& form = open();
    const ChartPicture& picture = form.chart()->picture();
    EXPECT_TRUE(picture.secondSeries);
    EXPECT_TRUE(picture.legend);
    EXPECT_EQ(picture.series[1].title, "Resistance p, long-term (lbs/in)");
    EXPECT_EQ(picture.series[1].points[1], std::make_pair(1.0, -1.0));
    EXPECT_EQ(picture.y.range.minimum, -1);
    EXPECT_EQ(picture.y.range.maximum, 3);
}

TEST_F(ChartFormTest, AxisRangesAndFormatsFollowTheValues) {
    struct Case {
        std::vector<std::pair<double, double>> rows;
        double yMinimum, yMaximum;
        AxisFormat yFormat;
        const char* firstYLabel;
    };
    const Case cases[] = {
        // All Y values 5: 4.5 to 5.5 (the second point is drawn at 5.005).
        {{{0, 5}, {1, 5}, {2, 5}}, 4.5, 5.5, AxisFormat::Grouped, "4.6"},
        // Constant 0: -1 to 1 rather than an empty axis.
        {{{0, 0}, {1, 0}}, -1, 1, AxisFormat::Grouped, "-1"},
        // Values reaching a quarter of a million: exponent labels.
        {{{0, 0}, {1, 250000}}, 0, 250000, AxisFormat::Exponent, "0.0E0"},
        // One row is not constant: the axis is widened around its value all the same.
        {{{0, 2}}, 1.8, 2.2, AxisFormat::Grouped, "1.8"},
    };
    // Each case refills the same table and opens a fresh form, so the ranges reflect only that
    // case's rows.
    for (const Case& c : cases) {
        fill(c.rows);
        TTableChartForm& form = open();
        const ChartPicture& picture = form.chart()->picture();
        // The ranges are 0.9 and 1.1 times a value; 1e-12 covers that rounding.
        EXPECT_NEAR(picture.y.range.minimum, c.yMinimum, 1e-12) << c.rows.size();
        EXPECT_NEAR(picture.y.range.maximum, c.yMaximum, 1e-12) << c.rows.size();
        EXPECT_EQ(picture.y.format, c.yFormat);
        ASSERT_FALSE(form.chart()->yLabels().empty());
        EXPECT_EQ(form.chart()->yLabels().front(), c.firstYLabel);
        // Deleting the form here lets the next case's open() show a form built from the new rows.
        delete &form;
    }
}

// Imports into a table of 2 to 17 rows, in order: the refused one keeps the 17 rows of the one before.
TEST_F(ChartFormTest, ImportFromAFileFitsTheRowsAndSaysWhatItLeftOut) {
    velmor::test::ScratchDir dir;
    // Builds lines of the form "i, separator, 10*i, CRLF". For example, count 2 with "\t" gives
    // "1\t10\r\n2\t20\r\n".
    const auto points = [](int count, const char* separator) {
        std::string text;
        for (int i = 1; i <= count; ++i) text += std::to_string(i) + separator + std::to_string(10 * i) + "\r\n";
        return text;
    };
    velmor::test::writeFile("twelve.txt", points(12, "\t"));
    velmor::test::writeFile("twenty.txt", points(20, " "));
    velmor::test::writeFile("three.txt", "1 2\nbad line\n3, 4\n5 6 7\n8 9\n");
    velmor::test::writeFile("one.txt", "1 2\r\nnot a point\r\n");
    velmor::test::writeFile("tiny.txt", "2 3\n# p of point 4 below the smallest normal double\n3 4\n4 5\n5 1e-310\n6 7\n");
    // With MaxRows 17 and MinRows 2, twenty lines overflow the table and a single line falls short
    // of it.
    table.SetMaxRows(17);
    table.SetMinRows(2);
    struct Case {
        int rowsBefore;
        const char* file;
        int rowsAfter;
        double lastX, lastY;
        const char* message;  // null when the import says nothing
    };
    // In three.txt, three of the five lines become rows, running from 1 2 to 8 9, and the skipped
    // lines produce no message. Row counts before the import (1, 10, 4) show that the import sets
    // the count itself.
    const Case cases[] = {
        {1, "twelve.txt", 12, 12, 120, nullptr},
        {10, "three.txt", 3, 8, 9, nullptr},
        {4, "twenty.txt", 17, 17, 170, "The table holds at most 17 rows: 3 lines of values were left out."},
        {17, "one.txt", 17, 17, 170,
         "The values make 1 row, but the table needs at least 2 rows. Nothing was imported."},
        {17, "tiny.txt", 17, 17, 170, "Line 5, value 1E-310: Floating point underflow. Nothing was imported."},
    };
    for (const Case& c : cases) {
        messages.shown.clear();
        // Each case starts from its own row count, and the table is not reset between cases, so a
        // refused import leaves the rows of the case before.
        table.SetRowCount(c.rowsBefore);
        TTableChartForm& form = open();
        form.fileNameBox()->setText(QString::fromStdString((dir.path() / c.file).string()));
        // The read button needs the name box to hold an existing file, as the file-button test
        // checks.
        ASSERT_TRUE(form.readButton()->isEnabled());
        QTest::mouseClick(form.readButton(), Qt::LeftButton);
        EXPECT_EQ(table.RowCount(), c.rowsAfter) << c.file;
        EXPECT_EQ(table.Cell(0, 0).AsFloat(), 1);  // as every file begins; a refused one (at 2) changes nothing
        EXPECT_EQ(table.Cell(0, c.rowsAfter - 1).AsFloat(), c.lastX);
        EXPECT_EQ(table.Cell(1, c.rowsAfter - 1).AsFloat(), c.lastY);
        EXPECT_EQ(form.grid()->rowCount(), c.rowsAfter);
        EXPECT_EQ(form.chart()->picture().series[0].points.size(), static_cast<std::size_t>(c.rowsAfter));
        // The whole list is compared, so an import must show exactly the expected message or none
        // at all.
        EXPECT_EQ(messages.shown, c.message ? std::vector<QString>{c.message} : std::vector<QString>{});
        delete &form;
    }
}

// The clipboard stays empty for the first click, so pasting only shows a message and the 5 rows
// stay.
TEST_F(ChartFormTest, PasteFromTheClipboard) {
    platform::FakeClipboard clipboard;
    table.SetRowCount(5);
    TTableChartForm& form = open();
    QTest::mouseClick(form.pasteButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "There is no text on the Clipboard");
    EXPECT_EQ(table.RowCount(), 5);

    // Every pasted line counts, the last one with or without its line break, at any of the three line ends.
    for (const char* text : {"1 2\r\n3 4", "1 2\r\n3 4\r\n", "1 2\n3 4", "1 2\r3 4\r"}) {
        clipboard.content = QString(text);
        QTest::mouseClick(form.pasteButton(), Qt::LeftButton);
        EXPECT_EQ(table.RowCount(), 2) << text;
        EXPECT_EQ(table.Cell(1, 1).AsFloat(), 4) << text;
    }
}

// The view and read buttons follow the file name box. A browsed existing file enables them,
// viewing starts the text editor on that file, and a name for no existing file disables them
// again.
TEST_F(ChartFormTest, FileButtonsNeedAnExistingFile) {
    velmor::test::ScratchDir dir;
    velmor::test::writeFile("points.txt", "1 2\n");
    const QString existing = QString::fromStdString((dir.path() / "points.txt").string());
    platform::RecordingFileDialogs dialogs;
    platform::RecordingTextEditor editor;
    fill({{0, 1}});
    TTableChartForm& form = open();
    EXPECT_FALSE(form.viewButton()->isEnabled());
    EXPECT_FALSE(form.readButton()->isEnabled());

    // The recording dialog service returns its queued answer to the browse request and records the
    // request's filter.
    dialogs.answers = {existing};
    QTest::mouseClick(form.browseButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.requests.size(), 1u);
    EXPECT_EQ(dialogs.requests[0].filter, "Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(form.fileNameBox()->text(), existing);
    EXPECT_TRUE(form.viewButton()->isEnabled());

    QTest::mouseClick(form.viewButton(), Qt::LeftButton);
    ASSERT_EQ(editor.starts.size(), 1u);
    EXPECT_EQ(editor.starts[0].editorPath, platform::editorPath());
    EXPECT_EQ(editor.starts[0].fileName, existing);
    EXPECT_TRUE(messages.shown.empty());
    // The recording editor now reports a failed start, which the form turns into a message.
    editor.succeed = false;
    QTest::mouseClick(form.viewButton(), Qt::LeftButton);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0], "An error occurred in running the Word Processor");

    form.fileNameBox()->setText(existing + ".missing");
    EXPECT_FALSE(form.viewButton()->isEnabled());
}

// The three table flags remove the file controls and the chart and add OK and Cancel. OK sits in
// the add button's column, below it.
TEST_F(ChartFormTest, OkCancelAndFileControlsOnlyWhenAsked) {
    table.GetDataFromFile = false;
    table.OKCancelButtons = true;
    table.ShowGraph = false;
    fill({{0, 1}, {1, 2}});
    TTableChartForm& form = open();
    EXPECT_TRUE(form.okButton()->isVisible());
    EXPECT_FALSE(form.pasteButton()->isVisible());
    EXPECT_FALSE(form.chart()->isVisible());
    EXPECT_EQ(form.okButton()->x(), form.addButton()->x());
    EXPECT_GT(form.okButton()->y(), form.addButton()->y());
    QPointer<TTableChartForm> alive(&form);
    // Clicking OK closes the form, and the table no longer reports an editor.
    QTest::mouseClick(form.okButton(), Qt::LeftButton);
    EXPECT_EQ(table.EditorForm(), nullptr);
}

// In paint box mode, columns 2 and 3 hold each row's second end point. Row 1 runs from (0, 0), the
// unset columns 0 and 1, to (4, 6).
TEST_F(ChartFormTest, PaintBoxDrawsEachRowAsASegment) {
    table.UsePaintBox = true;
    addFloat(table, "x2");
    addFloat(table, "y2");
    table.X2Column = 2;
    table.Y2Column = 3;
    table.SetRowCount(2);
    table.Cell(2, 1).SetFloat(4);
    table.Cell(3, 1).SetFloat(6);
    TTableChartForm& form = open();
    EXPECT_TRUE(form.paintBox()->isVisible());
    EXPECT_FALSE(form.chart()->isVisible());
    const std::vector<PaintSegment>& segments = form.paintBox()->segments();
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[1].x2, 4);
    // labelY, 3, is halfway between column 1 (0) and column 3 (6). number is the row's 1-based
    // position.
    EXPECT_EQ(segments[1].labelX, 2);  // halfway between column 0 (0) and column 2 (4)
    EXPECT_EQ(segments[1].labelY, 3);
    EXPECT_EQ(segments[1].number, 2);
}

}  // namespace
}  // namespace velmor::components
