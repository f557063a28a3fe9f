// The rows of the object table: the model's filtered objects, updated in place.
#include "ui/objects/ObjectTableModel.h"

#include "app/DelverModel.h"
#include "localization/L10nObjects.h"
#include "protocol/BACnetNames.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// The status text of an object with no flag set.
const QString noFlags = QStringLiteral("\u2013");

}  // namespace

// The monospaced font is made once and handed out for every cell that uses it.
ObjectTableModel::ObjectTableModel(DelverModel& model, QObject* parent)
    : InPlaceRows(parent), model_(model), monospaced_(textFont(TextStyle::body, true)) {}

// Every cell's foreground is announced as changed. An empty table emits nothing, since index(0, 0)
// would be invalid.
void ObjectTableModel::setPalette(const QPalette& palette) {
    palette_ = palette;
    if (!rows_.empty()) {
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount_ - 1),
                         {Qt::ForegroundRole});
    }
}

// Fresh rows pair each filtered object with its plotted flag. syncRows matches old and new rows by
// object ID, so rows that remain are updated in place rather than reset. The inner block frees the
// emptied object list before syncing.
void ObjectTableModel::sync() {
    std::vector<Row> fresh;
    {
        std::vector<ObjectEntry> objects = model_.filteredObjects();
        fresh.reserve(objects.size());
        for (ObjectEntry& entry : objects) {
            const bool plotted = model_.isPlotted(entry.id);
            fresh.push_back(Row{std::move(entry), plotted});
        }
    }
    syncRows(std::move(fresh), [](const Row& row) { return row.entry.id; });
}

// The fast path needs the table to mirror the device's object list one to one: a selected device,
// no filter, equal sizes, and a valid range. For a device of 50 objects shown in 50 rows, a change
// to 10–19 takes the fast path; under a filter it always falls back to sync.
void ObjectTableModel::syncObjects(std::size_t first, std::size_t last) {
    const DeviceEntry* device = model_.selectedDeviceEntry();
    const bool sameRows = device != nullptr && model_.filterText().empty() &&
                          device->objects.size() == rows_.size() && last < rows_.size() &&
                          first <= last;
    if (!sameRows) {
        sync();
        return;
    }
    // Runs of changed rows, each announced once: [runStart, i) while `changing`. Two plain
    // values rather than an optional, which g++ 12's optimiser takes for unset here.
    bool changing = false;
    std::size_t runStart = 0;
    const auto endRun = [&](std::size_t end) {
        if (changing) {
            emit dataChanged(index(static_cast<int>(runStart), 0),
                             index(static_cast<int>(end - 1), columnCount_ - 1));
            changing = false;
        }
    };
    // Changed rows are announced in runs. If rows 12, 13, 14 and 17 of 10–19 change, two signals
    // go out: 12–14 and 17–17.
    for (std::size_t i = first; i <= last; ++i) {
        const ObjectEntry& object = device->objects[i];
        // A different ID at the same index means the order no longer matches. The pending run is
        // announced and the table fully resyncs.
        if (rows_[i].entry.id != object.id) {
            endRun(i);
            sync();
            return;
        }
        Row fresh{object, model_.isPlotted(object.id)};
        // An unchanged row closes any open run and is left untouched.
        if (rows_[i] == fresh) {
            endRun(i);
            continue;
        }
        rows_[i] = std::move(fresh);
        if (!changing) {
            changing = true;
            runStart = i;
        }
    }
    // A run still open at the end of the range is closed at last + 1.
    endRun(last + 1);
}

// A flat table: valid parents have no columns.
int ObjectTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : columnCount_;
}

// A linear search by ID; −1 when the object is not among the rows, for example when the filter
// hides it.
int ObjectTableModel::rowOf(ObjectID id) const {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].entry.id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::optional<ObjectID> ObjectTableModel::objectAt(int row) const {
    // Out-of-range rows, −1 included, give no object.
    if (row < 0 || row >= rowCount()) {
        return std::nullopt;
    }
    return rows_[static_cast<std::size_t>(row)].entry.id;
}

QVariant ObjectTableModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes and rows past the end give an empty value.
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const ObjectEntry& entry = row.entry;
    const auto column = static_cast<Column>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            switch (column) {
                case typeColumn:
                    // The cell shows the type's abbreviation; its tooltip shows the full name.
                    return qText(BACnetNames::abbreviation(entry.id.type()));
                case numberColumn:
                    return QString::number(entry.id.instance());
                case nameColumn:
                    return shownText(entry.name);
                case valueColumn:
                    return shownText(entry.value);
                case unitColumn:
                    return shownText(entry.units);
                case statusColumn:
                    return shownText(entry.status);
                case descriptionColumn:
                    return shownText(entry.description);
                default:
                    return {};
            }
        // The number and unit columns have no tooltip.
        case Qt::ToolTipRole:
            switch (column) {
                case typeColumn:
                    return plainTooltip(BACnetNames::objectTypeName(entry.id.type()));
                case nameColumn:
                    return plainTooltip(shownText(entry.name));
                case valueColumn:
                    return plainTooltip(shownText(entry.value));
                case statusColumn:
                    return plainTooltip(shownText(entry.status));
                case descriptionColumn:
                    return plainTooltip(shownText(entry.description));
                default:
                    return {};
            }
        case Qt::FontRole:
            // Type, number and value use the monospaced font, so digits line up down the column.
            if (column == typeColumn || column == numberColumn || column == valueColumn) {
                return monospaced_;
            }
            return {};
        case Qt::ForegroundRole:
            if (column == unitColumn || column == descriptionColumn) {
                return Theme::secondaryText(palette_);
            }
            // A status equal to the no-flags dash is drawn in secondary colour, and any other
            // status text in orange. An empty status keeps the default colour.
            if (column == statusColumn && !entry.status.empty()) {
                return qText(entry.status) == noFlags ? Theme::secondaryText(palette_)
                                                      : Theme::orange(palette_);
            }
            return {};
        // These custom roles feed the value delegate's chart and bolt marks.
        case plottedRole:
            return row.plotted;
        case covRole:
            return entry.cov;
        default:
            return {};
    }
}

QVariant ObjectTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and roles other than display go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    switch (section) {
        case typeColumn:
            return qText(L10n::Objects::typeColumn());
        case numberColumn:
            return qText(L10n::Objects::numberColumn());
        case nameColumn:
            return qText(L10n::Objects::nameColumn());
        case valueColumn:
            return qText(L10n::Objects::valueColumn());
        case unitColumn:
            return qText(L10n::Objects::unitColumn());
        case statusColumn:
            return qText(L10n::Objects::statusColumn());
        case descriptionColumn:
            return qText(L10n::Objects::descriptionColumn());
        default:
            return {};
    }
}

}  // namespace delver::ui
