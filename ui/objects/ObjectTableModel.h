// The rows of the object table: the model's filtered objects, updated in place.
#pragma once

#include <QAbstractTableModel>
#include <QFont>
#include <QPalette>
#include <optional>
#include <vector>

#include "app/ModelTypes.h"
#include "ui/widgets/InPlaceRows.h"

namespace delver {
class DelverModel;
}

namespace delver::ui {

// One row of the object table: the object and whether it is plotted.
struct ObjectTableRow {
    ObjectEntry entry;
    bool plotted = false;
    bool operator==(const ObjectTableRow& other) const {
        return entry == other.entry && plotted == other.plotted;
    }
};

// Seven columns (type, number, name, value, unit, status, description) over
// DelverModel::filteredObjects. `sync` brings the rows to the model's: rows that stay keep their
// place (only their changed cells are reported), rows that leave are removed and new rows are
// inserted in ranges, so a view's selection, scroll position and current row survive every
// refresh; the model is never reset. Each row also carries whether its object is plotted.
// Main thread only; the DelverModel outlives this.
class ObjectTableModel : public InPlaceRows<ObjectTableRow, ObjectID> {
    Q_OBJECT

  public:
    enum Column {
        typeColumn,
        numberColumn,
        nameColumn,
        valueColumn,
        unitColumn,
        statusColumn,
        descriptionColumn,
        columnCount_
    };
    // Extra roles of the value cell's marks.
    enum Role { plottedRole = Qt::UserRole + 1, covRole };

    explicit ObjectTableModel(DelverModel& model, QObject* parent = nullptr);

    void sync();
    // Brings in the rows [first, last] of the selected device's objects, changed in place: only
    // those rows are compared. When the table does not show every object in the device's order
    // (a filter, or other objects), the whole list is brought in as by sync.
    void syncObjects(std::size_t first, std::size_t last);
    // The colours of secondary and status texts follow this palette.
    void setPalette(const QPalette& palette);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The row of an object, or -1.
    int rowOf(ObjectID id) const;
    std::optional<ObjectID> objectAt(int row) const;

  private:
    using Row = ObjectTableRow;

    DelverModel& model_;
    QPalette palette_;
    QFont monospaced_;
};

}  // namespace delver::ui
