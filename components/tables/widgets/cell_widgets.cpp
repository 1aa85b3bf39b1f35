/*
 * Wraps a QComboBox and a QPushButton as cell controls that float over grid cells. Each
 * constructor creates its widget hidden on the given parent and routes the user's pick or click
 * through guarded to the callback. Each destructor hides the widget and defers its deletion. Two
 * event filters, parented to the combo so they die with it, report focus-in and send the wheel
 * past a list that lacks the focus. cellWidget turns a TCellControl back into its Qt widget by
 * trying the two concrete kinds in turn.
 */
#include "tables/widgets/cell_widgets.h"

#include <QEvent>

#include "fields/widgets/guarded.h"

namespace velmor::components {

namespace {

// Reports the focus a control gets.
class FocusWatcher : public QObject {
  public:
    FocusWatcher(QObject* parent, std::function<void()> onFocus) : QObject(parent), onFocus_(std::move(onFocus)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn && onFocus_) {
            guarded(qobject_cast<QWidget*>(watched), onFocus_);
        }
        // The base filter returns false, so the focus event still reaches the control after the
        // callback has run.
        return QObject::eventFilter(watched, event);
    }

  private:
    std::function<void()> onFocus_;
};

// A drop-down list changes only when the user picks from it: a wheel turned over a list that does not have
// the keys would choose another item (and re-create the row's sub-table) unseen. The wheel goes on to what
// lies under the list, which scrolls as it does elsewhere.
class WheelPassesUnfocused : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Wheel) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget != nullptr && !widget->hasFocus()) {
                // Returning true keeps the wheel from the list. Because the event stays ignored,
                // the application then offers it to the parent widgets, and the view beneath
                // scrolls.
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

// Hides at once so the control vanishes now. deleteLater waits for the event loop, so a cell
// destroyed from inside its own widget's signal does not delete that widget during the call.
void dispose(QWidget* widget) {
    if (widget == nullptr) return;
    widget->hide();
    widget->deleteLater();
}

}  // namespace

ComboCell::ComboCell(QWidget* parent, const std::vector<std::string>& items, int dropDownCount,
                     std::function<void(int)> onChoose, std::function<void()> onFocus)
    : combo_(new QComboBox(parent)) {
    for (const std::string& item : items) combo_->addItem(QString::fromStdString(item));
    combo_->setMaxVisibleItems(dropDownCount);
    // StrongFocus takes the focus by tab and click but not by wheel, so a wheel over an unfocused
    // list stays with the filter above.
    combo_->setFocusPolicy(Qt::StrongFocus);
    combo_->hide();
    combo_->installEventFilter(new FocusWatcher(combo_, std::move(onFocus)));
    combo_->installEventFilter(new WheelPassesUnfocused(combo_));
    // The lambda captures the widget pointer rather than the cell, and combo_ as context ends the
    // connection when the widget goes.
    QComboBox* combo = combo_;
    QObject::connect(combo_, &QComboBox::activated, combo_,
                     [combo, onChoose = std::move(onChoose)](int index) { guarded(combo, [&] { onChoose(index); }); });
}

ComboCell::~ComboCell() {
    dispose(combo_);
}

void ComboCell::Hide() {
    if (combo_) combo_->hide();
}

void ComboCell::BringToFront() {
    if (combo_) combo_->raise();
}

void ComboCell::SetItemIndex(int AIndex) {
    if (!combo_) return;
    const QSignalBlocker quiet(combo_);
    // Out-of-range indexes show no item: with 3 items, index 3 or -2 becomes -1. The blocker keeps
    // this data-driven change from emitting the combo's signals.
    combo_->setCurrentIndex(AIndex >= 0 && AIndex < combo_->count() ? AIndex : -1);
}

ButtonCell::ButtonCell(QWidget* parent, std::function<void()> onClick) : button_(new QPushButton(parent)) {
    button_->hide();
    button_->setFocusPolicy(Qt::StrongFocus);
    QPushButton* button = button_;
    QObject::connect(button_, &QPushButton::clicked, button_,
                     [button, onClick = std::move(onClick)] { guarded(button, onClick); });
}

ButtonCell::~ButtonCell() {
    dispose(button_);
}

void ButtonCell::Hide() {
    if (button_) button_->hide();
}

void ButtonCell::BringToFront() {
    if (button_) button_->raise();
}

void ButtonCell::SetCaption(const std::string& ACaption) {
    if (button_) button_->setText(QString::fromStdString(ACaption));
}

// Returns null for any other control kind; callers skip such cells.
QWidget* cellWidget(TCellControl* control) {
    if (auto* combo = dynamic_cast<ComboCell*>(control)) return combo->widget();
    if (auto* button = dynamic_cast<ButtonCell*>(control)) return button->widget();
    return nullptr;
}

}  // namespace velmor::components
