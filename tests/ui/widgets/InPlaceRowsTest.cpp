// Bringing a table's rows to a fresh list in place, as the object, property and trend tables do:
// changed rows announced by dataChanged for those rows alone, new rows inserted where they stand,
// leaving rows removed, and never a reset, so that selection and persistent indexes stay on their
// rows.
#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <map>
#include <string>
#include <vector>

#include "ui/widgets/InPlaceRows.h"

namespace delver::ui {
namespace {

struct Row {
    int key = 0;
    std::string value;
    bool operator==(const Row&) const = default;
};

// Two columns: the key and the value.
class Rows : public InPlaceRows<Row, int> {
  public:
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) {
            return {};
        }
        const Row& row = rows_[static_cast<std::size_t>(index.row())];
        return index.column() == 0 ? QVariant(row.key)
                                   : QVariant(QString::fromStdString(row.value));
    }
    void set(std::vector<Row> fresh) {
        syncRows(std::move(fresh), [](const Row& row) { return row.key; });
    }
};

// What the model announced, in order: "changed 1-2" (rows, over every column), "insert 2-3",
// "remove 0-0", "reset", "layout".
class Announcements {
  public:
    explicit Announcements(Rows& rows) {
        QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                         [this, &rows](const QModelIndex& from, const QModelIndex& to) {
                             EXPECT_EQ(from.column(), 0);
                             EXPECT_EQ(to.column(), rows.columnCount() - 1);
                             add("changed", from.row(), to.row());
                         });
        QObject::connect(
            &rows, &QAbstractItemModel::rowsInserted,
            [this](const QModelIndex&, int first, int last) { add("insert", first, last); });
        QObject::connect(
            &rows, &QAbstractItemModel::rowsRemoved,
            [this](const QModelIndex&, int first, int last) { add("remove", first, last); });
        QObject::connect(&rows, &QAbstractItemModel::modelReset,
                         [this] { said.push_back("reset"); });
        QObject::connect(&rows, &QAbstractItemModel::layoutChanged,
                         [this] { said.push_back("layout"); });
    }
    std::vector<std::string> said;

  private:
    void add(const char* what, int first, int last) {
        said.push_back(std::string(what) + " " + std::to_string(first) + "-" +
                       std::to_string(last));
    }
};

struct Case {
    const char* name;
    std::vector<Row> before;
    std::vector<Row> after;
    std::vector<std::string> announced;
    // The rows (by key) that stay where they were as far as a view can tell: their persistent
    // indexes and selection follow them. Others may be removed and inserted again.
    std::vector<int> kept;
};

const std::vector<Case> cases{
    {"nothing changes", {{1, "a"}, {2, "b"}}, {{1, "a"}, {2, "b"}}, {}, {1, 2}},
    {"two neighbouring values change",
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}},
     {{1, "a"}, {2, "B"}, {3, "C"}, {4, "d"}},
     {"changed 1-2"},
     {1, 2, 3, 4}},
    {"values apart change",
     {{1, "a"}, {2, "b"}, {3, "c"}},
     {{1, "A"}, {2, "b"}, {3, "C"}},
     {"changed 0-0", "changed 2-2"},
     {1, 2, 3}},
    {"rows added in the middle",
     {{1, "a"}, {2, "b"}, {5, "e"}},
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}, {5, "e"}},
     {"insert 2-3"},
     {1, 2, 5}},
    {"a row added at the end",
     {{1, "a"}, {2, "b"}},
     {{1, "a"}, {2, "b"}, {3, "c"}},
     {"insert 2-2"},
     {1, 2}},
    {"a row added at the start",
     {{2, "b"}, {3, "c"}},
     {{1, "a"}, {2, "b"}, {3, "c"}},
     {"insert 0-0"},
     {2, 3}},
    {"rows into an empty table", {}, {{1, "a"}, {2, "b"}}, {"insert 0-1"}, {}},
    {"rows removed in the middle",
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}},
     {{1, "a"}, {4, "d"}},
     {"remove 1-2"},
     {1, 4}},
    {"rows removed at the end", {{1, "a"}, {2, "b"}, {3, "c"}}, {{1, "a"}}, {"remove 1-2"}, {1}},
    {"every row removed", {{1, "a"}, {2, "b"}}, {}, {"remove 0-1"}, {}},
    {"the last row moved to the top",
     {{1, "a"}, {2, "b"}, {3, "c"}},
     {{3, "c"}, {1, "a"}, {2, "b"}},
     {"remove 0-1", "insert 1-2"},
     {3}},
    {"two rows swapped",
     {{1, "a"}, {2, "b"}},
     {{2, "b"}, {1, "a"}},
     {"remove 0-0", "insert 1-1"},
     {2}},
    {"a row removed, one changed and one added at once",
     {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}},
     {{1, "a"}, {3, "C"}, {5, "e"}, {4, "d"}},
     {"remove 1-1", "changed 1-1", "insert 2-2"},
     {1, 3, 4}},
};

TEST(InPlaceRowsTest, RowsFollowTheFreshListWithoutAReset) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rows rows;
        // Fails hard on any announcement that does not match the rows the model then has.
        QAbstractItemModelTester tester(&rows,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        rows.set(c.before);
        QItemSelectionModel selection(&rows);
        std::map<int, QPersistentModelIndex> held;
        for (int row = 0; row < rows.rowCount(); ++row) {
            held.emplace(c.before[static_cast<std::size_t>(row)].key,
                         QPersistentModelIndex(rows.index(row, 1)));
            selection.select(rows.index(row, 0),
                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
        if (rows.rowCount() > 0) {
            selection.setCurrentIndex(rows.index(rows.rowCount() - 1, 0),
                                      QItemSelectionModel::NoUpdate);
        }
        const int currentKey = c.before.empty() ? 0 : c.before.back().key;
        Announcements announcements(rows);

        rows.set(c.after);

        EXPECT_EQ(announcements.said, c.announced);
        ASSERT_EQ(rows.rowCount(), static_cast<int>(c.after.size()));
        for (int row = 0; row < rows.rowCount(); ++row) {
            const Row& expected = c.after[static_cast<std::size_t>(row)];
            EXPECT_EQ(rows.index(row, 0).data().toInt(), expected.key) << "row " << row;
            EXPECT_EQ(rows.index(row, 1).data().toString().toStdString(), expected.value)
                << "row " << row;
        }
        // A held index is either gone or on its own row, never on another one.
        for (const auto& [key, index] : held) {
            if (index.isValid()) {
                EXPECT_EQ(rows.index(index.row(), 0).data().toInt(), key);
                EXPECT_EQ(index.column(), 1);
            }
        }
        for (const int key : c.kept) {
            SCOPED_TRACE("key " + std::to_string(key));
            const QPersistentModelIndex& index = held.at(key);
            ASSERT_TRUE(index.isValid());
            EXPECT_TRUE(selection.isRowSelected(index.row()));
            if (key == currentKey) {
                EXPECT_EQ(selection.currentIndex().row(), index.row());
            }
        }
        // Every selected row is one that was selected before: nothing new is selected.
        for (const QModelIndex& selected : selection.selectedRows()) {
            const int key = selected.data().toInt();
            EXPECT_TRUE(held.count(key) == 1 && held.at(key).isValid()) << "key " << key;
        }
    }
}

}  // namespace
}  // namespace delver::ui
