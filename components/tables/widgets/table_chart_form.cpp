/*
 * Adds a graph, OK/Cancel buttons and file and clipboard import to the table editor of
 * BasicTableForm for chart tables. While arranging, the base form asks this class for sizes and
 * placement above and below the row buttons through heightAbove, yieldAbove, placeAbove,
 * heightBelowButtons, widthBelowButtons and placeBelowButtons. The event hooks (afterRefresh,
 * afterRowCommand, beforeCellSelect, key, click and cellUpdated) redraw the graph from the table's
 * current values. An import first commits the cell being typed. It then feeds text lines to
 * ImportNumberLines through an adapter that adds rows with the form's own Add Row command, and
 * refreshes the form afterwards. installChartTableEditors makes a table space open its tables in
 * this form.
 */
#include "tables/widgets/table_chart_form.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QMdiArea>
#include <algorithm>

#include "fields/exceptions.h"
#include "fields/widgets/guarded.h"
#include "platform/clipboard_service.h"
#include "platform/file_dialog_service.h"
#include "platform/text_editor_service.h"
#include "tables/number_import.h"

namespace velmor::components {

namespace {

// Description and pattern pairs separated by '|', handed as they stand to the file dialog service.
const char* const kTextFileFilter = "Text Files (*.txt)|*.txt|Data Files (*.dat)|*.dat|All Files (*.*)|*.*";

// The table as the import sees it, through the editor's row commands.
class EditorImportTarget : public TImportTarget {
  public:
    // Lives only for one import call and holds references to the form and table. Column numbers it
    // receives count visible columns only.
    EditorImportTarget(TTableChartForm& form, TGridTableChart& table) : form_(form), table_(table) {}
    int DataColumnCount() const override { return table_.VisibleColumnCount(); }
    int RowCount() const override { return table_.RowCount(); }
    int MaxRows() const override { return table_.MaxRows(); }
    int MinRows() const override { return table_.MinRows(); }
    int RowGroup() const override { return table_.RowGroup(); }
    void AddRow() override {
        const int before = table_.RowCount();
        // Goes through the form's Add Row command, so commit, MaxRows, row group, scrolling and
        // refresh behave as for the button. That command returns silently when it refuses, hence
        // the count check below.
        form_.addRow();
        // The import counts on the row being there; a refused command must not let it write past the end.
        if (table_.RowCount() == before) throw EAssertionFailed("Row could not be added");
    }
    void SetCellText(int AColumn, int ARow, const std::string& AText) override {
        // Maps the visible column number to the column's own index in the table.
        table_.SetCellText(table_.VisibleColumns(AColumn)->Index(), ARow, AText);
    }
    void CheckCellText(int AColumn, const std::string& AText) const override {
        table_.VisibleColumns(AColumn)->CheckText(AText);
    }
    void DeleteRow(int ARow) override {
        table_.SetChanged(true);
        // Removes the whole row group that contains ARow.
        table_.DeleteRowGroup(ARow);
    }

  private:
    TTableChartForm& form_;
    TGridTableChart& table_;
};

}  // namespace

TTableChartForm::TTableChartForm(TGridTableChart& ATable)
    : BasicTableForm(ATable),
      chart_(new ChartView(this)),
      paintBox_(new PaintBoxView(this)),
      btnOK_(new QPushButton("OK", this)),
      btnCancel_(new QPushButton("Cancel", this)),
      lblFile_(new QLabel("File Name:", this)),
      edtFile_(new QLineEdit(this)),
      btnBrowse_(new QPushButton("Browse", this)),
      btnView_(new QPushButton("View/Edit File", this)),
      btnRead_(new QPushButton("Read values from File", this)),
      btnPaste_(new QPushButton("Paste values from  Clipboard (text)", this)) {
    // With ShowGraph, exactly one of the chart and the paint box is shown, chosen by UsePaintBox.
    chart_->setVisible(ATable.ShowGraph && !ATable.UsePaintBox);
    paintBox_->setVisible(ATable.ShowGraph && ATable.UsePaintBox);
    btnOK_->setVisible(ATable.OKCancelButtons);
    btnCancel_->setVisible(ATable.OKCancelButtons);
    for (QWidget* w : std::initializer_list<QWidget*>{lblFile_, edtFile_, btnBrowse_, btnView_, btnRead_, btnPaste_}) {
        w->setVisible(ATable.GetDataFromFile);
    }
    // No button becomes the default, so Enter in the grid never presses one.
    for (QPushButton* b : {btnOK_, btnCancel_, btnBrowse_, btnView_, btnRead_, btnPaste_}) b->setAutoDefault(false);

    QObject::connect(btnOK_, &QPushButton::clicked, this, [this] {
        // accepted_ is set before close so the closing path can see it. close() returns false when
        // closeEvent refuses, for example when the pending entry cannot be stored, and the flag is
        // then cleared.
        accepted_ = true;
        if (!close()) accepted_ = false;
    });
    QObject::connect(btnCancel_, &QPushButton::clicked, this, [this] {
        // The cell editor's text is dropped first, so the commit in closeEvent finds nothing to
        // store and Cancel never fails on a bad entry.
        grid()->discardEditor();
        close();
    });
    QObject::connect(btnBrowse_, &QPushButton::clicked, this, [this] { guarded(this, [this] { browse(); }); });
    QObject::connect(btnView_, &QPushButton::clicked, this, [this] { guarded(this, [this] { viewFile(); }); });
    QObject::connect(btnRead_, &QPushButton::clicked, this, [this] { guarded(this, [this] { readFile(); }); });
    QObject::connect(btnPaste_, &QPushButton::clicked, this, [this] { guarded(this, [this] { pasteClipboard(); }); });
    // View and Read stay enabled only while the name points to an existing file.
    QObject::connect(edtFile_, &QLineEdit::textChanged, this, [this] { updateFileButtons(); });
    updateFileButtons();
    // About 2.8 inches of chart: room for five labelled ticks and both axis titles.
    graphHeight_ = logicalDpiY() * 28 / 10;
}

bool TTableChartForm::chartShown() const {
    return table() && table()->ShowGraph && !table()->UsePaintBox;
}

bool TTableChartForm::paintBoxShown() const {
    return table() && table()->ShowGraph && table()->UsePaintBox;
}

int TTableChartForm::maxShownRows() const {
    // Five rows leave room for the chart. The paint box or no graph allows ten.
    return chartShown() ? 5 : 10;
}

int TTableChartForm::buttonHeight() const {
    return btnBrowse_->sizeHint().height();
}

int TTableChartForm::heightAbove() const {
    return graphShown() ? graphHeight_ + margin() : 0;
}

int TTableChartForm::yieldAbove(int excess) {
    if (!graphShown()) return 0;
    // The rows come first; the chart keeps an inch and a half: three labelled ticks and both axis titles.
    const int least = logicalDpiY() * 3 / 2;
    // Gives up to excess pixels of chart height but never goes below least. At 96 dpi the height
    // starts at 268 and least is 144. An excess of 200 gives 124, leaving 144, and the caller
    // drops rows for the remaining 76.
    const int given = std::clamp(excess, 0, std::max(0, graphHeight_ - least));
    graphHeight_ -= given;
    return given;
}

void TTableChartForm::placeAbove(int left, int top, int clientWidth) {
    // The height excludes the margin counted in heightAbove. Chart and paint box share the area
    // because only one is visible.
    const QRect area(left, top, clientWidth - 2 * left, heightAbove() - margin());
    chart_->setGeometry(area);
    paintBox_->setGeometry(area);
}

int TTableChartForm::fileLineWidth() const {
    // Three buttons plus two gaps. The file-name line below is made exactly this wide.
    return btnBrowse_->sizeHint().width() + btnView_->sizeHint().width() + btnRead_->sizeHint().width() + 2 * margin();
}

int TTableChartForm::heightBelowButtons() const {
    int height = 0;
    if (table() && table()->OKCancelButtons) height += margin() + buttonHeight();
    // Three lines: file name, the Browse/View/Read row, and Paste.
    if (table() && table()->GetDataFromFile) height += 3 * (margin() + buttonHeight());
    return height;
}

int TTableChartForm::widthBelowButtons() const {
    int width = graphShown() ? logicalDpiX() * 45 / 10 : 0;  // the chart: 4.5 inches at the least
    if (table() && table()->OKCancelButtons) {
        width = std::max(width, btnOK_->sizeHint().width() + btnCancel_->sizeHint().width() + margin());
    }
    if (table() && table()->GetDataFromFile) width = std::max(width, fileLineWidth());
    return width;
}

int TTableChartForm::placeBelowButtons(int left, int top) {
    const int h = buttonHeight();
    int y = top;
    if (table()->OKCancelButtons) {
        // OK and Cancel stand where "&Add Row" and "&Insert Row" stand on the line above.
        y += margin();
        // Each of OK and Cancel is as wide as the wider of itself and the row button above it, so
        // the two rows line up.
        btnOK_->setGeometry(left, y, std::max(btnOK_->sizeHint().width(), addButton()->sizeHint().width()), h);
        btnCancel_->setGeometry(btnOK_->geometry().right() + 1 + margin(), y,
                                std::max(btnCancel_->sizeHint().width(), insertButton()->sizeHint().width()), h);
        y += h;
    }
    if (table()->GetDataFromFile) {
        const int lineWidth = fileLineWidth();
        y += margin();
        const int labelWidth = lblFile_->sizeHint().width();
        lblFile_->setGeometry(left, y, labelWidth, h);
        // The edit takes the rest of the line, so label plus edit spans the button row beneath.
        edtFile_->setGeometry(left + labelWidth + margin(), y, lineWidth - labelWidth - margin(), h);
        y += h + margin();
        int x = left;
        for (QPushButton* b : {btnBrowse_, btnView_, btnRead_}) {
            b->setGeometry(x, y, b->sizeHint().width(), h);
            x += b->width() + margin();
        }
        y += h + margin();
        // Right-aligned under "Read values from File".
        const int pasteWidth = btnPaste_->sizeHint().width();
        // std::max keeps a Paste button wider than the row from starting left of the margin.
        btnPaste_->setGeometry(std::max(left, btnRead_->geometry().right() + 1 - pasteWidth), y, pasteWidth, h);
        y += h;
        updateFileButtons();
    }
    return y;
}

void TTableChartForm::updateFileButtons() {
    // isFile is false for a missing path and for a directory.
    const bool exists = QFileInfo(edtFile_->text()).isFile();
    btnView_->setEnabled(exists);
    btnRead_->setEnabled(exists);
}

void TTableChartForm::RedrawGraph() {
    if (table() == nullptr) return;
    // Each redraw rebuilds the picture or segments from the whole table.
    if (chartShown()) chart_->setPicture(buildChartPicture(*table()));
    if (paintBoxShown()) paintBox_->setSegments(buildPaintSegments(*table()));
}

void TTableChartForm::afterRefresh() {
    if (table() && table()->ShowGraph) RedrawGraph();
    updateFileButtons();
}

void TTableChartForm::afterRowCommand() {
    if (graphShown()) RedrawGraph();
}

void TTableChartForm::beforeCellSelect() {
    if (table() && table()->ShowGraph) RedrawGraph();
}

void TTableChartForm::gridKeyPressed(QKeyEvent*) {
    if (graphShown()) RedrawGraph();
}

void TTableChartForm::gridKeyReleased(QKeyEvent* event) {
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    // Only arrow and digit key releases redraw, so the graph follows moves and typed digits
    // without redrawing on every key.
    if ((arrow || (key >= Qt::Key_0 && key <= Qt::Key_9)) && table() && table()->ShowGraph) RedrawGraph();
}

void TTableChartForm::windowClicked() {
    if (table() && table()->ShowGraph) RedrawGraph();
}

// Besides the redraws before a key or a selection is handled, the graph follows every committed value, so
// it never shows the table one step behind.
void TTableChartForm::cellUpdated() {
    if (graphShown()) RedrawGraph();
}

void TTableChartForm::browse() {
    const QString name = platform::fileDialogs().get().openFileName(this, edtFile_->text(), kTextFileFilter);
    if (!name.isEmpty()) edtFile_->setText(name);
    updateFileButtons();
}

void TTableChartForm::viewFile() {
    platform::startTextEditor(this, platform::editorPath(), edtFile_->text());
}

void TTableChartForm::import(const std::vector<std::string>& lines) {
    // Nothing is imported when the pending entry is refused. The import starts from stored values
    // with the cell editor closed.
    if (table() == nullptr || !CommitEdit()) return;
    EditorImportTarget target(*this, *table());
    const TImportResult result = ImportNumberLines(lines, target);
    // The table is marked changed only when a value was imported. The refresh always runs, so
    // whatever the import wrote shows before any message.
    if (result.Imported > 0) table()->SetChanged(true);
    Refresh();
    if (!result.Message.empty()) showMessage(this, result.Message);
}

void TTableChartForm::readFile() {
    import(ReadTextLines(edtFile_->text().toStdString()));
}

void TTableChartForm::pasteClipboard() {
    const std::optional<QString> text = platform::clipboard().get().text();
    // No text at all: a message and no import.
    if (!text) {
        showMessage(this, "There is no text on the Clipboard");
        return;
    }
    import(SplitLines(text->toStdString()));
}

void installChartTableEditors(TTableSpaceChart& space, QMdiArea* area) {
    // QPointer yields null once the MDI area is deleted. launchTableEditor then opens a top-level
    // window instead.
    space.EditorLauncher = [area = QPointer<QMdiArea>(area)](TGridTableChart& table, bool modal) {
        launchTableEditor<TTableChartForm>(table, modal, area.data());
    };
}

}  // namespace velmor::components
