// The right pane of the work area: the selected object's header, tabs and property list.
#pragma once

#include <QWidget>
#include <optional>

#include "app/ModelTypes.h"

class QFrame;
class QProgressBar;
class QStackedWidget;
class QTableView;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class PaneHint;
class PaneTitle;
class PropertyTableModel;
class RowSelection;
class TableFitter;
class WriteBar;

// From top to bottom: the heading ("Properties", or "Properties · AI 3" for a selected object)
// with a spinner while the properties are read and, for objects with a present value, the plot
// and COV toggles; a tab button per available tab when there are two or more; the content of
// the effective tab: the property list (a fitted table bound both ways to
// DelverModel::selectedPropertyID, a hint when no object is selected, and the write bar while one
// is), or the trend or schedule page. The toggles and tabs show the model's state and call its
// operations; they keep no checked state of their own. Main thread only; the model outlives it.
class PropertyPane : public QWidget {
    Q_OBJECT

  public:
    explicit PropertyPane(DelverModel& model, QWidget* parent = nullptr);

    // The detail tab whose content shows: the model's choice when the object offers it.
    DetailTab effectiveTab() const;
    QString title() const;

    QTableView& table() const { return *table_; }
    PropertyTableModel& rows() const { return *rows_; }
    PaneHint& hint() const { return *hint_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    void follow();
    void followRows();

    DelverModel& model_;
    PaneTitle* title_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QToolButton* plotToggle_ = nullptr;
    QToolButton* covToggle_ = nullptr;
    QWidget* tabBar_ = nullptr;
    QToolButton* tabButtons_[3] = {nullptr, nullptr, nullptr};
    QStackedWidget* content_ = nullptr;
    PropertyTableModel* rows_ = nullptr;
    QTableView* table_ = nullptr;
    TableFitter* fitter_ = nullptr;
    PaneHint* hint_ = nullptr;
    QFrame* writeDivider_ = nullptr;
    WriteBar* writeBar_ = nullptr;
    RowSelection* selection_ = nullptr;
};

}  // namespace delver::ui
