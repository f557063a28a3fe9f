// The rows of the device list: the model's devices as an item model that follows them in place.
#pragma once

#include <QAbstractListModel>
#include <QTimer>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/ModelTypes.h"

namespace delver {
class DelverModel;
}

namespace delver::ui {

// One row per entry of DelverModel::devices, in the model's order; a row reads its entry when
// asked, so nothing of a device is copied. Rows that join or leave are passed on at once, as
// the model announces them (never a reset); the rows whose cards look different (their entry,
// the selection or the run state changed) are gathered and passed on as one dataChanged per
// event-loop turn, however many changes the turn brought, followed by `rowsRestyled` with runs
// of them. A change costs a note of its row, or the extension of the last run when it follows
// it (Stop fails the devices still being read in the list's order), not a lookup.
// Main thread only; the model outlives this.
class DeviceListModel : public QAbstractListModel {
    Q_OBJECT

  public:
    enum Role { deviceIDRole = Qt::UserRole + 1 };

    explicit DeviceListModel(DelverModel& model, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const DeviceEntry& entryAt(int row) const;
    // The row of the device with this id, or -1.
    int rowOf(const std::string& id) const;
    // Passes the gathered changes on now rather than at the end of the turn.
    void flush();

  signals:
    // After the turn's dataChanged: the rows it stands for, as runs [first, last] in order,
    // neither overlapping nor touching.
    void rowsRestyled(const std::vector<std::pair<int, int>>& runs);

  private:
    void deviceUpdated(int row, const DeviceChange& change);
    void selectionChanged();
    void restyleDevice(const std::string& id);
    void restyle(int row);
    // Rows are about to join or leave: the rows noted so far are kept as their entries.
    void rowsMove();
    // Rows [first, last] are about to leave: their changes are forgotten.
    void forget(int first, int last);
    // The runs of the turn's changes, in order, apart.
    std::vector<std::pair<int, int>> restyledRuns() const;

    DelverModel& model_;
    int count_ = 0;
    // The rows changed in this turn while none joined or left, as runs [first, last] in the
    // order noted; they may overlap.
    std::vector<std::pair<int, int>> restyled_;
    // Once rows joined or left in this turn: the entries changed, which keep their address
    // while listed; repeats allowed.
    std::vector<const DeviceEntry*> restyledEntries_;
    QTimer turnEnd_;
    // The device whose card was last drawn as the selected one.
    std::optional<std::string> shownSelection_;
};

}  // namespace delver::ui
