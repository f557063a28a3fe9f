// The rows of the device list: the model's devices as an item model that follows them in place.
#pragma once

#include <QAbstractListModel>
#include <QTimer>
#include <optional>
#include <string>
#include <unordered_set>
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
// event-loop turn, however many changes the turn brought, followed by `rowsRestyled` with each
// of them.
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
    // After the turn's dataChanged: the rows it stands for, in order.
    void rowsRestyled(const std::vector<int>& rows);

  private:
    void deviceUpdated(int row, const DeviceChange& change);
    void selectionChanged();
    void restyle(const std::string& id);

    DelverModel& model_;
    int count_ = 0;
    // The devices whose rows changed in this turn, by id, since rows move as others join.
    std::unordered_set<std::string> restyled_;
    QTimer turnEnd_;
    // The device whose card was last drawn as the selected one.
    std::optional<std::string> shownSelection_;
};

}  // namespace delver::ui
