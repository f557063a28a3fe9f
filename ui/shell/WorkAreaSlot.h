// A place in the main window that another part of the windows fills with its pane.
#pragma once

#include <QPointer>
#include <QWidget>

namespace delver::ui {

// An empty box with a zero-margin layout. `place` puts a pane in it (the slot takes ownership and
// deletes any pane placed before), so the window's layout stays the slot's and the pane's own
// code never needs to know where it sits. Main thread only.
class WorkAreaSlot : public QWidget {
    Q_OBJECT

  public:
    explicit WorkAreaSlot(const QString& objectName, QWidget* parent = nullptr);

    void place(QWidget* pane);
    // The pane placed last, or null.
    QWidget* pane() const { return pane_; }

  private:
    QPointer<QWidget> pane_;
};

}  // namespace delver::ui
