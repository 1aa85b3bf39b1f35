/*
 * Implements the column kinds, each keeping its own per-row data beside the base column's row
 * accessors. Item, whole-number, float and text columns store one value per row. A table column
 * holds a sub-table or other row object per row, made from a template chosen by the row's item
 * number. Typed entries go through evaluateEntry, so every kind refuses bad text with EAssignError
 * and stores nothing. A float column marked TopDepth is linked to the float column after it, so
 * each row's top matches the bottom of the row above. Each kind's WriteData and ReadData add its
 * own fields, in the same order, after the common part.
 */
#include "tables/column_kinds.h"

#include <algorithm>
#include <cmath>

#include "fields/expression_evaluator.h"
#include "fields/utilities.h"
#include "tables/col_stream.h"
#include "tables/grid_table_chart.h"

namespace velmor::components {

namespace {

// A cell entry evaluated as an expression. The evaluator's own entry errors pass through; a text that
// does not convert is reported in the words of the cell. An arithmetic fault (1/0, a value the analysis
// cannot read) refuses the entry like any other, so the editor shows its message once and keeps the cell.
Extended evaluateEntry(const std::string& S, const std::function<Extended(Extended)>& toStored = {}) {
    try {
        // Both the entry and, when given, its stored form must pass the range check, but the value
        // returned is the entry itself; the stored form is only tested.
        const Extended value = CheckEntryRange(EvaluateExpression(S));
        if (toStored) CheckEntryRange(toStored(value));
        return value;
    } catch (const EConvertError&) {
        // Only a truly empty S gets the blank message; any other text that does not convert,
        // including one made of spaces, is quoted back in the message.
        if (S.empty()) throw EAssignError("Entry cannot be blank.");
        throw EAssignError(S + " is not a valid number.");
    } catch (const EMathError& e) {
        // The math error's own message becomes the refusal, so the editor treats it like any other
        // bad entry.
        throw EAssignError(e.message());
    }
}

// Screen pixels of a width in inches; a stored width outside 0..1000 inches (a damaged layout) is clamped.
int inches(Extended value, const TTextMeasure& ACanvas) {
    // A negative value, and a NaN (which fails value >= 0), gives 0; anything above 1000 inches is
    // cut to 1000.
    const Extended clamped = value >= 0 ? std::min(value, 1000.0L) : 0.0L;
    // Rounded to the nearest pixel: 1.5 inches at 96 pixels per inch gives 144, and 0.5 inch at 97
    // gives 48.5, which rounds to 49.
    return static_cast<int>(std::lround(static_cast<double>(clamped * ACanvas.PixelsPerInch())));
}

// Copies only Visible and Header; the new column's constructor gives it the rows of ATable and
// PerGroup keeps its starting value, and each Clone then copies its own kind's settings.
template <class Column>
std::unique_ptr<Column> cloneAs(const Column& source, typename Column::Table* ATable) {
    auto column = std::make_unique<Column>(ATable);
    column->Visible = source.Visible;
    column->Header = source.Header;
    return column;
}

template <class F, class Column>
const TColumnClass<F>& columnClass(const char* baseName) {
    // The static is per (F, Column) instantiation, so each kind in each family gets one name; it
    // lives as long as cls, so the c_str pointer kept in cls stays valid.
    static const std::string name = std::string(baseName) + F::kClassSuffix;
    // The factory makes a fresh column of this kind for a table, so a class found by name can
    // recreate the kind when reading.
    static const TColumnClass<F> cls{name.c_str(), [](typename F::Table* ATable) -> std::unique_ptr<BasicColumn<F>> {
                                         return std::make_unique<Column>(ATable);
                                     }};
    return cls;
}

}  // namespace

// ---- per-row value store

template <class F, class Value>
void BasicValueColumn<F, Value>::InsertRows(Table* ATable, int AIndex, int ACount) {
    // Values go in before the base adds accessors, so values_ and the accessors both grow by
    // ACount; each new row starts from newRowValue().
    values_.insert(values_.begin() + AIndex, static_cast<std::size_t>(ACount), newRowValue());
    BasicColumn<F>::InsertRows(ATable, AIndex, ACount);
}

template <class F, class Value>
void BasicValueColumn<F, Value>::DeleteRow(int AIndex) {
    // Checked before the erase so an index outside the rows raises EListError instead of erasing
    // past the end.
    this->checkRow(AIndex);
    values_.erase(values_.begin() + AIndex);
    BasicColumn<F>::DeleteRow(AIndex);
}

template <class F, class Value>
const Value& BasicValueColumn<F, Value>::value(int ARow) const {
    this->checkRow(ARow);
    return values_[static_cast<std::size_t>(ARow)];
}

template <class F, class Value>
void BasicValueColumn<F, Value>::storeInTargets(int ARow, const Value& AValue) {
    // A row outside the column raises before any value is written.
    this->checkRow(ARow);
    int first = ARow;
    int last = ARow;
    // targetRows widens first..last to the whole row group when PerGroup is set; otherwise both
    // stay ARow.
    this->targetRows(ARow, first, last);
    for (int row = first; row <= last; ++row) {
        values_[static_cast<std::size_t>(row)] = AValue;
        // Every target row is reported, even one that already held AValue.
        this->reportChange(row);
    }
}

// ---- item column

template <class F>
const TColumnClass<F>& BasicEnumColumn<F>::Class() {
    return columnClass<F, BasicEnumColumn>("TEnumColumn");
}

template <class F>
BasicEnumColumn<F>::BasicEnumColumn(Table* ATable) : BasicValueColumn<F, int>(ATable) {
    // Rows are added in the kind's own constructor, once its value store exists, until the column
    // has the table's rows.
    this->fillRows();
}

template <class F>
void BasicEnumColumn<F>::SetItems(std::vector<std::string> AItems) {
    items_ = std::move(AItems);
    // Stored item numbers and open combos are left as they are; a number beyond a shorter new list
    // then shows as no entry.
    if (OnItemsChange) OnItemsChange();
}

template <class F>
int BasicEnumColumn<F>::AsInteger(int ARow) const {
    // The raw stored number, which may lie outside the item list.
    return this->value(ARow);
}

template <class F>
void BasicEnumColumn<F>::SetInteger(int ARow, int Value) {
    this->checkRow(ARow);
    int first = ARow;
    int last = ARow;
    this->targetRows(ARow, first, last);
    // Unlike storeInTargets, a row already holding Value is skipped and not reported.
    for (int row = first; row <= last; ++row) {
        int& stored = values_[static_cast<std::size_t>(row)];
        if (stored == Value) continue;
        stored = Value;
        // An item number outside the list shows as no entry.
        const int index = Value >= 1 && Value <= static_cast<int>(items_.size()) ? Value - 1 : -1;
        // Only combos tagged with this row are updated, so rows without a shown combo change only
        // in values_.
        for (auto& combo : combos_) {
            if (combo->Tag == row) combo->SetItemIndex(index);
        }
        this->reportChange(row);
    }
}

template <class F>
std::string BasicEnumColumn<F>::GetText(int ARow) const {
    // The item number as digits, not the item's text.
    return std::to_string(AsInteger(ARow));
}

template <class F>
int BasicEnumColumn<F>::itemOf(const std::string& S) const {
    const Extended value = evaluateEntry(S);
    // An entry such as 6/2 evaluates to 3 and passes; 2.5 is refused.
    if (!IsIntegral(value)) throw EAssignError("Value must be an integer.");
    return static_cast<int>(RoundToInt64(value));
}

template <class F>
void BasicEnumColumn<F>::SetText(int ARow, const std::string& S) {
    this->checkRow(ARow);
    // The row is checked before the text is evaluated, so a bad row raises EListError even for a
    // bad entry.
    SetInteger(ARow, itemOf(S));
}

template <class F>
TCellControl* BasicEnumColumn<F>::GetControl(int AIndex) const {
    // Indexes the shown combos, not rows; ControlCount bounds it.
    if (AIndex < 0 || AIndex >= ControlCount()) {
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    }
    return combos_[static_cast<std::size_t>(AIndex)].get();
}

template <class F>
int BasicEnumColumn<F>::GetWidth(const TTextMeasure& ACanvas) const {
    // Never narrower than 1.5 inches.
    return std::max(BasicColumn<F>::GetWidth(ACanvas), inches(1.5L, ACanvas));
}

template <class F>
void BasicEnumColumn<F>::WriteData(TColWriter& AWriter) const {
    BasicColumn<F>::WriteData(AWriter);
    // The item list follows the common part as one list, matching ReadStringList in ReadData.
    AWriter.WriteListBegin();
    for (const auto& item : items_) AWriter.WriteString(item);
    AWriter.WriteListEnd();
}

template <class F>
void BasicEnumColumn<F>::ReadData(TColReader& AReader) {
    BasicColumn<F>::ReadData(AReader);
    // Assigned directly, so reading does not call OnItemsChange.
    items_ = AReader.ReadStringList();
}

template <class F>
std::unique_ptr<BasicColumn<F>> BasicEnumColumn<F>::Clone(Table* ATable) const {
    auto column = cloneAs(*this, ATable);
    // The items are copied with the settings; the rows take their starting values, not the
    // source's.
    column->items_ = items_;
    return column;
}

template <class F>
void BasicEnumColumn<F>::CreateControls(TCellControlHost* AParent, int ATopRow, int ACount) {
    // Moving to another parent is refused only while combos exist; after ClearControls any parent
    // is taken.
    if (controlParent_ != nullptr && controlParent_ != AParent && !combos_.empty()) {
        throw EAssertionFailed("Error attempt to change parent with controls already allocated");
    }
    if (AParent == nullptr) throw EAssertionFailed("null parent");
    controlParent_ = AParent;
    // A negative ACount is treated as 0 and removes every combo.
    const auto count = static_cast<std::size_t>(std::max(0, ACount));
    while (combos_.size() > count) combos_.pop_back();
    while (combos_.size() < count) {
        const int k = static_cast<int>(combos_.size());
        // Each combo captures its index k, not a row; the row is read from Tag when it fires, so a
        // combo reused for another row reports that row.
        combos_.push_back(AParent->CreateCombo(
            items_, 11, [this, k](int AItemIndex) { ComboChosen(k, AItemIndex); }, [this, k] { ComboFocused(k); }));
    }
    for (std::size_t k = 0; k < combos_.size(); ++k) {
        // For ATopRow 5 and ACount 3 the combos are tagged 5, 6 and 7.
        const int row = ATopRow + static_cast<int>(k);
        TComboControl& combo = *combos_[k];
        combo.Tag = row;
        combo.Hide();
        // A tag beyond the column's rows shows value 0, that is no entry.
        const int value = row >= 0 && row < this->RowCount() ? values_[static_cast<std::size_t>(row)] : 0;
        combo.SetItemIndex(value >= 1 && value <= static_cast<int>(items_.size()) ? value - 1 : -1);
        combo.BringToFront();
    }
}

template <class F>
void BasicEnumColumn<F>::ClearControls() {
    // Forgets the parent, so the next CreateControls may use any parent.
    controlParent_ = nullptr;
    combos_.clear();
}

template <class F>
void BasicEnumColumn<F>::ComboChosen(int AControl, int AItemIndex) {
    const int row = GetControl(AControl)->Tag;
    if (row < 0) throw EAssertionFailed("Unexpected row for combobox");
    // The combo's 0-based index maps to the 1-based item; choosing the item already stored changes
    // nothing and does not mark the table.
    if (AsInteger(row) == AItemIndex + 1) return;
    SetInteger(row, AItemIndex + 1);
    // A choice is an edit like a typed entry: the table counts as changed.
    if (this->table_ != nullptr) this->table_->SetChanged(true);
}

template <class F>
void BasicEnumColumn<F>::ComboFocused(int AControl) {
    const int row = GetControl(AControl)->Tag;
    // Focusing a combo selects its row through OnSelect, as clicking the cell would.
    if (this->OnSelect) this->OnSelect(*this, row);
}

// ---- integer column

template <class F>
const TColumnClass<F>& BasicIntColumn<F>::Class() {
    return columnClass<F, BasicIntColumn>("TIntColumn");
}

template <class F>
BasicIntColumn<F>::BasicIntColumn(Table* ATable) : BasicValueColumn<F, int>(ATable) {
    // Rows are added once the value store exists, as in the item column.
    this->fillRows();
}

template <class F>
int BasicIntColumn<F>::AsInteger(int ARow) const {
    return this->value(ARow);
}

template <class F>
void BasicIntColumn<F>::SetInteger(int ARow, int Value) {
    // Honours PerGroup and reports every target row.
    this->storeInTargets(ARow, Value);
}

template <class F>
std::string BasicIntColumn<F>::GetText(int ARow) const {
    return std::to_string(AsInteger(ARow));
}

template <class F>
void BasicIntColumn<F>::SetText(int ARow, const std::string& S) {
    this->checkRow(ARow);
    // The row is checked before the text is evaluated.
    SetInteger(ARow, valueOf(S));
}

template <class F>
int BasicIntColumn<F>::valueOf(const std::string& S) const {
    const Extended value = evaluateEntry(S);
    // Bounds and the whole-number rule apply only while the table has an editor form.
    if (this->table_ != nullptr && this->table_->EditorForm() != nullptr) {
        // A fraction up to 1e-10 is tolerated, so 2.00000000001 passes and rounds to 2.
        if (Abs(Frac(value)) > 1e-10L) throw EAssignError("Entry must be an integer.");
        if (value < MinValue || value > MaxValue) {
            throw EAssignError(formatText("Entry must be between %d and %d.", {MinValue, MaxValue}));
        }
    }
    // Without the editor no bounds apply, but a value that does not fit a cell is refused rather than
    // wrapped around.
    if (!(value > -2147483648.5L && value < 2147483647.5L)) {
        throw EAssignError(formatText("Entry must be between %d and %d.", {-2147483647 - 1, 2147483647}));
    }
    // Without the editor a fractional entry is rounded here, so 2.6 is stored as 3.
    return static_cast<int>(RoundToInt64(value));
}

template <class F>
int BasicIntColumn<F>::GetWidth(const TTextMeasure& ACanvas) const {
    // Never narrower than half an inch.
    return std::max(BasicColumn<F>::GetWidth(ACanvas), inches(0.5L, ACanvas));
}

template <class F>
void BasicIntColumn<F>::WriteData(TColWriter& AWriter) const {
    BasicColumn<F>::WriteData(AWriter);
    // Default, MinValue, MaxValue in this order; ReadData reads them back in the same order.
    AWriter.WriteInteger(Default);
    AWriter.WriteInteger(MinValue);
    AWriter.WriteInteger(MaxValue);
}

template <class F>
void BasicIntColumn<F>::ReadData(TColReader& AReader) {
    BasicColumn<F>::ReadData(AReader);
    Default = AReader.ReadInteger();
    MinValue = AReader.ReadInteger();
    MaxValue = AReader.ReadInteger();
}

template <class F>
std::unique_ptr<BasicColumn<F>> BasicIntColumn<F>::Clone(Table* ATable) const {
    auto column = cloneAs(*this, ATable);
    // The default and bounds are copied, not the values.
    column->Default = Default;
    column->MinValue = MinValue;
    column->MaxValue = MaxValue;
    return column;
}

// ---- float column

template <class F>
const TColumnClass<F>& BasicFloatColumn<F>::Class() {
    return columnClass<F, BasicFloatColumn>("TFloatColumn");
}

template <class F>
BasicFloatColumn<F>::BasicFloatColumn(Table* ATable) : BasicValueColumn<F, Extended>(ATable) {
    // Rows are added once the value store exists.
    this->fillRows();
}

template <class F>
BasicFloatColumn<F>* BasicFloatColumn<F>::partner() const {
    // The partner is whatever column follows this one in the table's order.
    const int index = this->Index();
    // Null when this is the table's last column or Index is negative.
    if (index < 0 || index + 1 >= this->table_->ColumnCount()) return nullptr;
    auto* next = dynamic_cast<BasicFloatColumn*>(this->table_->Columns(index + 1));
    // The column after a top-depth column must be a float column; anything else raises.
    if (next == nullptr) throw EAssertionFailed("If column if a topdepth then the next column must be a float column");
    return next;
}

template <class F>
BasicFloatColumn<F>* BasicFloatColumn<F>::topNeighbour() const {
    const int index = this->Index();
    // Column 0 has no neighbour on its left.
    if (index < 1) return nullptr;
    auto* previous = dynamic_cast<BasicFloatColumn*>(this->table_->Columns(index - 1));
    // Only a float column marked TopDepth counts as this column's top.
    return previous != nullptr && previous->TopDepth ? previous : nullptr;
}

template <class F>
void BasicFloatColumn<F>::InsertRows(Table* ATable, int AIndex, int ACount) {
    // This column is a top when TopDepth is set and a bottom when the column before it is a top;
    // either link may be null.
    BasicFloatColumn* bottom = TopDepth ? partner() : nullptr;
    BasicFloatColumn* top = topNeighbour();
    // Taken before any value is inserted, so later reads of bottom refer to its rows as they stand
    // on entry.
    const int bottomCount = bottom != nullptr ? bottom->RowCount() : 0;
    // Every new row starts at Default and keeps it when neither link supplies a value, as for row
    // 0 of a top column.
    values_.insert(values_.begin() + AIndex, static_cast<std::size_t>(ACount), Default);
    for (int d = AIndex; d < AIndex + ACount; ++d) {
        // A new top starts at the bottom of the row above (the last row's too, when rows are appended); a new
        // bottom ends at the top of the row below.
        if (bottom != nullptr && d >= 1 && d - 1 < bottomCount) {
            values_[static_cast<std::size_t>(d)] = bottom->values_[static_cast<std::size_t>(d - 1)];
        } else if (top != nullptr && d + 1 < top->RowCount()) {
            values_[static_cast<std::size_t>(d)] = top->values_[static_cast<std::size_t>(d + 1)];
        }
    }
    // The base adds the accessors only after values_ has its rows.
    BasicColumn<F>::InsertRows(ATable, AIndex, ACount);
}

template <class F>
void BasicFloatColumn<F>::DeleteRow(int AIndex) {
    this->checkRow(AIndex);
    // Only a middle row of a top column needs the repair; deleting the first or last row leaves no
    // gap.
    if (TopDepth && AIndex > 0 && AIndex < this->RowCount() - 1) {
        const BasicFloatColumn* bottom = partner();
        // The row after the gap starts where the row before it ends.
        if (bottom != nullptr && AIndex - 1 < bottom->RowCount()) {
            // With tops 0, 10, 20 and bottoms 10, 20, 30, deleting row 1 sets the top of row 2 to
            // 10, the bottom of row 0.
            values_[static_cast<std::size_t>(AIndex + 1)] = bottom->values_[static_cast<std::size_t>(AIndex - 1)];
        }
    }
    // The value store checks the row again, erases its value and removes the accessor.
    BasicValueColumn<F, Extended>::DeleteRow(AIndex);
}

template <class F>
std::string BasicFloatColumn<F>::GetHeaderLine(int AIndex) const {
    std::string line = BasicColumn<F>::GetHeaderLine(AIndex);
    // The unit suffix goes on the last header line only, in the table's units, or unit 1 without a
    // table.
    if (AIndex == this->GetHeaderCount() - 1 && !UnitString.empty()) {
        const int units = this->table_ != nullptr ? this->table_->Units() : 1;
        line = line + " (" + F::ExpandUnitNames(UnitString, units) + ")  ";
    }
    return line;
}

template <class F>
Extended BasicFloatColumn<F>::AsFloat(int ARow) const {
    return this->value(ARow);
}

template <class F>
void BasicFloatColumn<F>::SetFloat(int ARow, Extended Value) {
    if (this->PerGroup) {
        // A per-group write stores in the whole group and skips the top and bottom links.
        this->storeInTargets(ARow, Value);
        return;
    }
    this->checkRow(ARow);
    values_[static_cast<std::size_t>(ARow)] = Value;
    BasicFloatColumn* bottom = nullptr;
    if (TopDepth) {
        const int index = this->Index();
        // Looked up here rather than through partner(), so a following column that is not a float
        // column gives no link instead of raising.
        if (index >= 0 && index + 1 < this->table_->ColumnCount()) {
            bottom = dynamic_cast<BasicFloatColumn*>(this->table_->Columns(index + 1));
        }
    }
    BasicFloatColumn* top = topNeighbour();
    // For a top column, setting row 3 to 50 also sets the bottom of row 2 to 50; only one link is
    // written, the bottom one taking precedence.
    if (bottom != nullptr && ARow >= 1 && ARow - 1 < bottom->RowCount()) {
        // The neighbour's value is written directly, so the link goes one step and does not run on
        // through the neighbour's own links.
        bottom->values_[static_cast<std::size_t>(ARow - 1)] = Value;
        bottom->reportChange(ARow - 1);
    } else if (top != nullptr && ARow + 1 < top->RowCount()) {
        top->values_[static_cast<std::size_t>(ARow + 1)] = Value;
        top->reportChange(ARow + 1);
    }
    // The neighbour is reported before this row.
    this->reportChange(ARow);
}

template <class F>
std::string BasicFloatColumn<F>::GetText(int ARow) const {
    // Formatted to kCellDigits digits in general form.
    return formatGeneral(AsFloat(ARow), kCellDigits);
}

template <class F>
Extended BasicFloatColumn<F>::valueOf(const std::string& S) const {
    const int units = this->table_ != nullptr ? this->table_->Units() : 1;
    // The stored form is taken in the table's current units, or unit 1 without a table, and only
    // range-checked.
    return evaluateEntry(S, [this, units](Extended Value) { return StoredForm ? StoredForm(units, Value) : Value; });
}

template <class F>
void BasicFloatColumn<F>::SetText(int ARow, const std::string& S) {
    this->checkRow(ARow);
    const Extended value = valueOf(S);
    // A cell left as it shows is no new entry: passing through it never traps the focus on a stored value.
    if (CheckEntry && this->table_ != nullptr && this->table_->EditorForm() != nullptr && S != GetText(ARow)) {
        // A non-empty answer from CheckEntry is the refusal message; the cell keeps its old value.
        const std::string refusal = CheckEntry(ARow, value);
        if (!refusal.empty()) throw EAssignError(refusal);
    }
    // Only after every check has passed is the value stored, with its links and reports.
    SetFloat(ARow, value);
}

template <class F>
int BasicFloatColumn<F>::GetWidth(const TTextMeasure& ACanvas) const {
    // Never narrower than half an inch.
    return std::max(BasicColumn<F>::GetWidth(ACanvas), inches(0.5L, ACanvas));
}

template <class F>
void BasicFloatColumn<F>::SetUnits(int AUnits) {
    // The factor converts from the table's current units, so this must run before the table takes
    // AUnits as its units.
    const Extended factor = F::ConversionFactor(this->table_->Units(), AUnits, UnitString);
    for (int row = 0; row < this->RowCount(); ++row) {
        values_[static_cast<std::size_t>(row)] *= factor;
        // Every row is scaled and reported.
        this->reportChange(row);
    }
}

template <class F>
void BasicFloatColumn<F>::CheckUnits(int AUnits) const {
    const Extended factor = F::ConversionFactor(this->table_->Units(), AUnits, UnitString);
    for (const Extended value : values_) {
        const Extended converted = value * factor;
        // Raises at the first row whose converted stored form is out of range, changing nothing.
        CheckEntryRange(StoredForm ? StoredForm(AUnits, converted) : converted);
    }
}

template <class F>
void BasicFloatColumn<F>::WriteData(TColWriter& AWriter) const {
    BasicColumn<F>::WriteData(AWriter);
    // TopDepth, then the form marker, the unit code and Default; ReadData uses the marker to tell
    // this form from the older one.
    AWriter.WriteBoolean(TopDepth);
    AWriter.WriteString("FLOATCOLUMN2");
    AWriter.WriteString(UnitString);
    AWriter.WriteFloat(Default);
}

template <class F>
void BasicFloatColumn<F>::ReadData(TColReader& AReader) {
    BasicColumn<F>::ReadData(AReader);
    TopDepth = AReader.ReadBoolean();
    const std::string form = AReader.ReadString();
    // Any string other than the marker is taken as the unit code of the older form.
    if (form == "FLOATCOLUMN2") {
        UnitString = AReader.ReadString();
        Default = AReader.ReadFloat();
    } else {
        // The older form holds only the unit code.
        UnitString = form;
        Default = 0;
    }
}

template <class F>
std::unique_ptr<BasicColumn<F>> BasicFloatColumn<F>::Clone(Table* ATable) const {
    // The default, the link flag, the unit code and the stored-form function are copied, not the
    // values.
    auto column = cloneAs(*this, ATable);
    column->Default = Default;
    column->TopDepth = TopDepth;
    column->UnitString = UnitString;
    column->StoredForm = StoredForm;
    return column;
}

// ---- template references

template <class F>
const typename BasicGridTableList<F>::TIntWrapper& BasicGridTableList<F>::Items(int AIndex) const {
    // An index outside the list raises EListError.
    if (AIndex < 0 || AIndex >= Count()) throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    return entries_[static_cast<std::size_t>(AIndex)];
}

template <class F>
void BasicGridTableList<F>::AddPosition(int APosition) {
    // A position is an index in the table space as it stands now.
    entries_.push_back({APosition, false});
}

template <class F>
void BasicGridTableList<F>::AddIdentifier(int AIdentifier) {
    // An identifier is looked up in the table space when the template is resolved.
    entries_.push_back({AIdentifier, true});
}

template <class F>
void BasicGridTableList<F>::AddTable(const BasicTableSpace<F>& ASpace, const Table* ATable) {
    // Stored as the table's position at this moment, not as its identifier.
    AddPosition(ASpace.PositionOf(ATable));
}

template <class F>
void BasicGridTableList<F>::Resize(int ACount) {
    // New entries are position -1, which Template resolves to null.
    entries_.resize(static_cast<std::size_t>(std::max(0, ACount)), TIntWrapper{-1, false});
}

template <class F>
int BasicGridTableList<F>::Resolve(const BasicTableSpace<F>& ASpace, int AIndex) const {
    const TIntWrapper& entry = Items(AIndex);
    // Identifiers are looked up in ASpace; positions are used as they stand.
    return entry.IsIdentifier ? ASpace.PositionOfIdentifier(entry.Value) : entry.Value;
}

template <class F>
typename F::Table* BasicGridTableList<F>::Template(const BasicTableSpace<F>& ASpace, int AIndex) const {
    // An index outside the list gives null rather than raising, unlike Items.
    if (AIndex < 0 || AIndex >= Count()) return nullptr;
    const int position = Resolve(ASpace, AIndex);
    // A position that no longer names a table, including -1, gives null.
    if (position < 0 || position >= ASpace.TableCount()) return nullptr;
    return ASpace.Tables(position);
}

// ---- table column

template <class F>
const TColumnClass<F>& BasicTableColumn<F>::Class() {
    return columnClass<F, BasicTableColumn>("TTableColumn");
}

template <class F>
BasicTableColumn<F>::BasicTableColumn(Table* ATable) : BasicColumn<F>(ATable) {
    // Rows are added once the object store exists.
    this->fillRows();
}

template <class F>
BasicTableColumn<F>::~BasicTableColumn() {
    // The buttons go first, since each one's click handler refers to this column.
    buttons_.clear();
    // Sub-tables from the last row to the first, as rows are deleted.
    while (!objects_.empty()) objects_.pop_back();
}

template <class F>
void BasicTableColumn<F>::InsertRows(Table* ATable, int AIndex, int ACount) {
    // Empty slots are inserted first so CreateRowObject can fill each new row in place.
    std::vector<std::unique_ptr<TRowObject>> empty(static_cast<std::size_t>(ACount));
    objects_.insert(objects_.begin() + AIndex, std::make_move_iterator(empty.begin()),
                    std::make_move_iterator(empty.end()));
    for (int row = AIndex; row < AIndex + ACount; ++row) CreateRowObject(ATable, row);
    // Rows after the inserted block move down, so their numbers and captions are renewed.
    renumberFrom(AIndex + ACount);
    // The base adds the accessors after the objects exist.
    BasicColumn<F>::InsertRows(ATable, AIndex, ACount);
}

template <class F>
void BasicTableColumn<F>::DeleteRow(int AIndex) {
    this->checkRow(AIndex);
    // The row's object is destroyed with its slot, and later rows move up and are renumbered.
    objects_.erase(objects_.begin() + AIndex);
    renumberFrom(AIndex);
    BasicColumn<F>::DeleteRow(AIndex);
}

template <class F>
void BasicTableColumn<F>::CreateRowObject(Table* ATable, int ARow) {
    // Without a table or outside the slots nothing is made and the slot stays as it is.
    if (ATable == nullptr || ARow < 0 || ARow >= static_cast<int>(objects_.size())) return;
    // Without an item column as column 0, every row uses item 1.
    int item = 1;
    bool itemInList = true;
    if (ATable->ColumnCount() > 0) {
        if (const auto* items = dynamic_cast<const BasicEnumColumn<F>*>(ATable->Columns(0))) {
            if (ARow < items->RowCount()) item = items->AsInteger(ARow);
            // An item outside the list gets neither a template nor OnInitRow, so the slot is
            // emptied.
            itemInList = item >= 1 && item <= static_cast<int>(items->Items().size());
        }
    }
    // Item n uses template entry n - 1: with three items, a row holding item 2 takes entry 1.
    Table* source = itemInList ? templates_.Template(ATable->TableSpace(), item - 1) : nullptr;
    // A template among the table's own ancestors (or their templates) would clone itself without end.
    for (const BasicGridTable<F>* t = ATable; source != nullptr && t != nullptr; t = t->Owner()) {
        if (t == source || t->ClonedFrom() == source) source = nullptr;
    }
    std::unique_ptr<TRowObject>& slot = objects_[static_cast<std::size_t>(ARow)];
    if (source != nullptr) {
        // The clone is numbered with the 1-based row.
        std::unique_ptr<Table> table = Table::CreateClone(ATable, ARow + 1, *source);
        if constexpr (F::kKeepsSubTableData) {
            // When a row is rebuilt over an existing sub-table, its row count and the float values
            // of columns that are float in both are carried over.
            if (const auto* old = dynamic_cast<const Table*>(slot.get())) {
                table->SetRowCount(old->RowCount());
                const int columns = std::min(old->ColumnCount(), table->ColumnCount());
                for (int c = 0; c < columns; ++c) {
                    const auto* from = dynamic_cast<const BasicFloatColumn<F>*>(old->Columns(c));
                    auto* to = dynamic_cast<BasicFloatColumn<F>*>(table->Columns(c));
                    if (from == nullptr || to == nullptr) continue;
                    const int rows = std::min(from->RowCount(), to->RowCount());
                    // Copied through SetFloat, so top and bottom links and change reports apply in
                    // the new table.
                    for (int r = 0; r < rows; ++r) to->SetFloat(r, from->AsFloat(r));
                }
            }
        }
        slot = std::move(table);
    } else if (itemInList && OnInitRow) {
        std::unique_ptr<TRowObject> made;
        // Without a template, OnInitRow may make an object for the row; OnSetRow then tells it its
        // 0-based row.
        OnInitRow(ARow, item, made);
        if (made != nullptr && OnSetRow) OnSetRow(made.get(), ARow);
        slot = std::move(made);
    } else {
        slot.reset();
    }
    // The caption is renewed whichever branch ran, including an emptied slot.
    renewCaption(ARow);
}

template <class F>
void BasicTableColumn<F>::renumberFrom(int ARow) {
    for (int row = std::max(0, ARow); row < static_cast<int>(objects_.size()); ++row) {
        TRowObject* object = objects_[static_cast<std::size_t>(row)].get();
        if (auto* table = dynamic_cast<Table*>(object)) {
            // Sub-tables take the 1-based row as their number; other objects get the 0-based row
            // through OnSetRow.
            table->SetNumber(row + 1);
        } else if (object != nullptr && OnSetRow) {
            OnSetRow(object, row);
        }
        renewCaption(row);
    }
}

template <class F>
void BasicTableColumn<F>::renewCaption(int ARow) {
    for (auto& button : buttons_) {
        // Only buttons tagged with this row are renewed; rows without a shown button are skipped.
        if (button->Tag == ARow) button->SetCaption(ButtonCaption(ARow));
    }
}

template <class F>
typename F::Table* BasicTableColumn<F>::AsTable(int ARow) const {
    // Null for an empty slot or an object that is not a table.
    return dynamic_cast<Table*>(AsObject(ARow));
}

template <class F>
TRowObject* BasicTableColumn<F>::AsObject(int ARow) const {
    // A row outside the slots raises EListError.
    if (ARow < 0 || ARow >= static_cast<int>(objects_.size())) {
        throw EListError("List index out of bounds (" + std::to_string(ARow) + ")");
    }
    return objects_[static_cast<std::size_t>(ARow)].get();
}

template <class F>
bool BasicTableColumn<F>::GetChanged() const {
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        TRowObject* object = objects_[row].get();
        if (const auto* table = dynamic_cast<const Table*>(object)) {
            // The first changed sub-table or object ends the search.
            if (table->GetChanged()) return true;
        } else if (object != nullptr && OnGetChanged) {
            bool changed = false;
            // Objects that are not tables report through OnGetChanged; without it they never count
            // as changed.
            OnGetChanged(static_cast<int>(row), object, changed);
            if (changed) return true;
        }
    }
    return false;
}

template <class F>
TCellControl* BasicTableColumn<F>::GetControl(int AIndex) const {
    if (AIndex < 0 || AIndex >= ControlCount()) {
        throw EListError("List index out of bounds (" + std::to_string(AIndex) + ")");
    }
    return buttons_[static_cast<std::size_t>(AIndex)].get();
}

template <class F>
void BasicTableColumn<F>::HideForms() {
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        TRowObject* object = objects_[row].get();
        if (auto* table = dynamic_cast<Table*>(object)) {
            // Sub-tables hide their own forms; other objects go to OnHide.
            table->HideForm();
        } else if (object != nullptr && OnHide) {
            OnHide(static_cast<int>(row), object);
        }
    }
}

template <class F>
void BasicTableColumn<F>::ResetChanged() {
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        TRowObject* object = objects_[row].get();
        if (auto* table = dynamic_cast<Table*>(object)) {
            // Sub-tables clear their own flag; other objects go to OnResetChanged.
            table->SetChanged(false);
        } else if (object != nullptr && OnResetChanged) {
            OnResetChanged(static_cast<int>(row), object);
        }
    }
}

template <class F>
int BasicTableColumn<F>::GetWidth(const TTextMeasure& ACanvas) const {
    // Never narrower than two inches.
    return std::max(BasicColumn<F>::GetWidth(ACanvas), inches(2.0L, ACanvas));
}

template <class F>
void BasicTableColumn<F>::SetUnits(int AUnits) {
    for (std::size_t row = 0; row < objects_.size(); ++row) {
        TRowObject* object = objects_[row].get();
        if (auto* table = dynamic_cast<Table*>(object)) {
            // Sub-tables convert themselves; other objects are converted through OnSetUnits.
            table->SetUnits(AUnits);
        } else if (object != nullptr && OnSetUnits) {
            OnSetUnits(static_cast<int>(row), object, AUnits);
        }
    }
}

template <class F>
void BasicTableColumn<F>::CheckUnits(int AUnits) const {
    for (const auto& object : objects_)
        if (const auto* table = dynamic_cast<const Table*>(object.get())) table->CheckUnits(AUnits);
}

template <class F>
void BasicTableColumn<F>::WriteData(TColWriter& AWriter) const {
    BasicColumn<F>::WriteData(AWriter);
    // The marker lets ReadData tell this form from the older one.
    AWriter.WriteString("FLEXCOLUMN2");
    AWriter.WriteListBegin();
    for (int i = 0; i < templates_.Count(); ++i) {
        const Table* source = this->table_ != nullptr ? templates_.Template(this->table_->TableSpace(), i) : nullptr;
        // Each entry is written as the resolved table's identifier, so positions and identifiers
        // alike are read back as identifiers; -1 when it resolves to no table or the column has
        // none.
        AWriter.WriteInteger(source != nullptr ? source->Identifier() : -1);
    }
    AWriter.WriteListEnd();
}

template <class F>
void BasicTableColumn<F>::ReadData(TColReader& AReader) {
    BasicColumn<F>::ReadData(AReader);
    // Cleared first, so reading replaces the templates rather than adding to them.
    templates_.Clear();
    const std::string form = AReader.ReadString();
    if (form == "FLEXCOLUMN2") {
        AReader.ReadListBegin();
        while (!AReader.EndOfList()) templates_.AddIdentifier(AReader.ReadInteger());
        AReader.ReadListEnd();
        return;
    }
    // The older form: one template position.
    const int position = AReader.ReadInteger();
    // The item count comes from the table's column 0 as it stands now; without an item column
    // there, the one position is kept as it is.
    const BasicEnumColumn<F>* items = nullptr;
    if (this->table_ != nullptr && this->table_->ColumnCount() > 0) {
        items = dynamic_cast<const BasicEnumColumn<F>*>(this->table_->Columns(0));
    }
    if (items == nullptr) {
        templates_.AddPosition(position);
        return;
    }
    const int count = static_cast<int>(items->Items().size());
    // With three items, a table that is not hardwired gets identifiers 1, 2 and 3, one per item; a
    // hardwired one repeats the read position three times.
    for (int i = 1; i <= count; ++i) {
        if (this->table_->HardwiredButton()) {
            templates_.AddPosition(position);
        } else {
            templates_.AddIdentifier(i);
        }
    }
}

template <class F>
std::unique_ptr<BasicColumn<F>> BasicTableColumn<F>::Clone(Table* ATable) const {
    auto column = cloneAs(*this, ATable);
    for (int i = 0; i < templates_.Count(); ++i) {
        // Each template is resolved against the source table's space and stored as a position, -1
        // when the source has no table.
        column->templates_.AddPosition(this->table_ != nullptr ? templates_.Resolve(this->table_->TableSpace(), i)
                                                               : -1);
    }
    return column;
}

template <class F>
void BasicTableColumn<F>::CreateControls(TCellControlHost* AParent, int ATopRow, int ACount) {
    // Moving to another parent is refused only while buttons exist.
    if (controlParent_ != nullptr && controlParent_ != AParent && !buttons_.empty()) {
        throw EAssertionFailed("Attempt to change parent with controls already allocated");
    }
    if (AParent == nullptr) throw EAssertionFailed("null parent");
    RaiseIfFmt(ATopRow < 0 || ATopRow >= this->RowCount(), "ATopRow %d", {ATopRow});
    // The shown rows must lie inside the column: with 10 rows, ATopRow 8 and ACount 3 raise
    // because 8 + 3 exceeds 10.
    RaiseIfFmt(ACount <= 0 || ATopRow + ACount > this->RowCount(), "ACount %d", {ACount});
    controlParent_ = AParent;
    const auto count = static_cast<std::size_t>(ACount);
    while (buttons_.size() > count) buttons_.pop_back();
    while (buttons_.size() < count) {
        const int k = static_cast<int>(buttons_.size());
        // Each button captures its index k; its row is read from Tag when it is clicked.
        buttons_.push_back(AParent->CreateButton([this, k] { ButtonClicked(k); }));
    }
    for (std::size_t k = 0; k < buttons_.size(); ++k) {
        const int row = ATopRow + static_cast<int>(k);
        // Buttons are tagged ATopRow, ATopRow + 1 and on, and captioned for their rows.
        buttons_[k]->Tag = row;
        buttons_[k]->SetCaption(ButtonCaption(row));
        buttons_[k]->BringToFront();
    }
}

template <class F>
void BasicTableColumn<F>::ClearControls() {
    // Forgets the parent, so the next CreateControls may use any parent.
    controlParent_ = nullptr;
    buttons_.clear();
}

template <class F>
std::string BasicTableColumn<F>::ButtonCaption(int ARow) const {
    TRowObject* object = AsObject(ARow);
    std::string caption;
    if (const auto* table = dynamic_cast<const Table*>(object)) {
        // A sub-table supplies its own caption; another object, or an empty slot, is captioned
        // through OnGetButtonCaption, else left blank.
        caption = table->Caption();
    } else if (OnGetButtonCaption) {
        OnGetButtonCaption(ARow, object, caption);
    }
    // A caption C on row 0 shows as "1: C".
    return formatText("%d: %s", {ARow + 1, caption});
}

template <class F>
void BasicTableColumn<F>::ButtonClicked(int AControl) {
    const int row = GetControl(AControl)->Tag;
    // A button left over from a deleted row has nothing to open.
    if (row < 0 || row >= this->RowCount()) return;
    TRowObject* object = AsObject(row);
    if (auto* table = dynamic_cast<Table*>(object)) {
        const TTableEditor* editor = this->table_ != nullptr ? this->table_->EditorForm() : nullptr;
        // The sub-table opens modally when the table's editor is shown modally, so it can be used
        // from that editor.
        if (editor != nullptr && editor->IsShownModally()) {
            table->ShowModal();
        } else {
            table->Show();
        }
    } else if (OnButtonClick) {
        // Other objects, or an empty slot, are left to OnButtonClick.
        OnButtonClick(row, object);
    }
}

// ---- text column

template <class F>
const TColumnClass<F>& BasicStringColumn<F>::Class() {
    return columnClass<F, BasicStringColumn>("TStringColumn");
}

template <class F>
BasicStringColumn<F>::BasicStringColumn(Table* ATable) : BasicValueColumn<F, std::string>(ATable) {
    // Rows are added once the value store exists.
    this->fillRows();
}

template <class F>
std::string BasicStringColumn<F>::GetText(int ARow) const {
    // The stored text as it is, with no formatting.
    return this->value(ARow);
}

template <class F>
void BasicStringColumn<F>::SetText(int ARow, const std::string& S) {
    // Stored verbatim with no evaluation; PerGroup still applies.
    this->storeInTargets(ARow, S);
}

template <class F>
int BasicStringColumn<F>::GetWidth(const TTextMeasure& ACanvas) const {
    // Width is in inches and clamped by inches(), as for the other kinds.
    return std::max(BasicColumn<F>::GetWidth(ACanvas), inches(Width, ACanvas));
}

template <class F>
void BasicStringColumn<F>::WriteData(TColWriter& AWriter) const {
    BasicColumn<F>::WriteData(AWriter);
    // Default, then Width, in the order ReadData reads them.
    AWriter.WriteString(Default);
    AWriter.WriteFloat(Width);
}

template <class F>
void BasicStringColumn<F>::ReadData(TColReader& AReader) {
    BasicColumn<F>::ReadData(AReader);
    Default = AReader.ReadString();
    Width = AReader.ReadFloat();
}

template <class F>
std::unique_ptr<BasicColumn<F>> BasicStringColumn<F>::Clone(Table* ATable) const {
    auto column = cloneAs(*this, ATable);
    // The default text and width are copied, not the row texts.
    column->Default = Default;
    column->Width = Width;
    return column;
}

// The member templates defined here are compiled for these two families only.
template class BasicValueColumn<PlainFamily, int>;
template class BasicValueColumn<ChartFamily, int>;
template class BasicValueColumn<PlainFamily, Extended>;
template class BasicValueColumn<ChartFamily, Extended>;
template class BasicValueColumn<PlainFamily, std::string>;
template class BasicValueColumn<ChartFamily, std::string>;
template class BasicEnumColumn<PlainFamily>;
template class BasicEnumColumn<ChartFamily>;
template class BasicIntColumn<PlainFamily>;
template class BasicIntColumn<ChartFamily>;
template class BasicFloatColumn<PlainFamily>;
template class BasicFloatColumn<ChartFamily>;
template class BasicGridTableList<PlainFamily>;
template class BasicGridTableList<ChartFamily>;
template class BasicTableColumn<PlainFamily>;
template class BasicTableColumn<ChartFamily>;
template class BasicStringColumn<PlainFamily>;
template class BasicStringColumn<ChartFamily>;

}  // namespace velmor::components
