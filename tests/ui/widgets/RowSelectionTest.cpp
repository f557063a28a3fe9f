// The two-way binding of a table view's selected row and a published selection.
#include <gtest/gtest.h>

#include <QStandardItemModel>
#include <QTableView>
#include <vector>

#include "tests/ui/support/UiTestSupport.h"
#include "ui/widgets/RowSelection.h"

namespace delver::ui {
namespace {

class RowSelectionTest : public testing::Test {
  protected:
    RowSelectionTest() : rows(4, 2) {
        view.setModel(&rows);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        binding = new RowSelection(
            view, [this] { return published; }, [this](int row) { chosen.push_back(row); });
    }

    int selectedRow() const {
        const QModelIndexList selected = view.selectionModel()->selectedRows();
        return selected.isEmpty() ? -1 : selected.first().row();
    }

    QStandardItemModel rows;
    QTableView view;
    RowSelection* binding = nullptr;
    int published = -1;
    std::vector<int> chosen;
};

TEST_F(RowSelectionTest, FollowingThePublishedRowSelectsItWithoutSendingItBack) {
    published = 2;
    binding->follow();
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(view.currentIndex().row(), 2);
    published = -1;
    binding->follow();
    EXPECT_EQ(selectedRow(), -1);
    EXPECT_TRUE(chosen.empty());
}

TEST_F(RowSelectionTest, ARowPickedInTheViewIsSentAndAClearedSelectionSendsNone) {
    view.selectionModel()->select(rows.index(1, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view.selectionModel()->clearSelection();
    EXPECT_EQ(chosen, (std::vector<int>{1, -1}));
}

TEST_F(RowSelectionTest, TheTablesOwnRowChangesAreNotSent) {
    published = 3;
    binding->follow();
    binding->quietly([this] { rows.removeRow(3); });
    EXPECT_TRUE(chosen.empty());
    // Outside `quietly` the same change is the user's: the row the view moves to goes to the model.
    rows.removeRow(selectedRow());
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen.front(), selectedRow());
}

TEST_F(RowSelectionTest, WhenTheSelectedRowLeavesTheViewHighlightsNoNeighbour) {
    published = 1;
    binding->follow();
    // The view moves its selection to a neighbour of the row that leaves; the published row is
    // not in the table now.
    binding->changeRows([this] {
        rows.removeRow(1);
        published = -1;
    });
    EXPECT_EQ(selectedRow(), -1);
    // Nor does the current cell, whose focus frame would mark the neighbour.
    EXPECT_FALSE(view.currentIndex().isValid());
    EXPECT_TRUE(chosen.empty());
    // It comes back: the view highlights it again and makes it current.
    binding->changeRows([this] {
        rows.insertRow(1);
        published = 1;
    });
    EXPECT_EQ(selectedRow(), 1);
    EXPECT_EQ(view.currentIndex().row(), 1);
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
}  // namespace delver::ui
