// The rows of the property list: the selected object's properties, updated in place.
#pragma once

#include <QFont>
#include <QPalette>
#include <optional>

#include "app/ModelTypes.h"
#include "protocol/PropertyID.h"
#include "ui/widgets/InPlaceRows.h"

namespace delver {
class DelverModel;
}

namespace delver::ui {

// Two columns (property name, value text) over DelverModel::properties, brought to the model's
// rows in place so the view's selection survives silent rereads. A failed row's value is orange.
// Very long values are cut for the cell (which shows one line anyway) and for the tooltip
// (2000 user-perceived characters, then "…"), so painting never lays out a huge text.
// Main thread only; the DelverModel outlives this.
class PropertyTableModel : public InPlaceRows<PropertyRow, PropertyID> {
    Q_OBJECT

  public:
    enum Column { propertyColumn, valueColumn, columnCount_ };
    // Characters of a value the cell shows at most.
    static constexpr int cellCharacters = 1000;
    // User-perceived characters of a value the tooltip shows at most; a cut one ends in "…".
    static constexpr int tooltipCharacters = 2000;

    explicit PropertyTableModel(DelverModel& model, QObject* parent = nullptr);

    void sync();
    void setPalette(const QPalette& palette);

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    int rowOf(PropertyID id) const;
    std::optional<PropertyID> propertyAt(int row) const;

  private:
    DelverModel& model_;
    QPalette palette_;
    QFont monospaced_;
};

// The first `count` user-perceived characters of `text` (all of it when shorter).
QString firstCharacters(const QString& text, int count);

}  // namespace delver::ui
