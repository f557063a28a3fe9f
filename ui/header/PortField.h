// The header bar's UDP port: a compact field with the sixteen BACnet ports and the other notation.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

// A monospaced field bound to `DelverModel::portText` with a menu of the ports BAC0 to BACF
// (each titled "BACx  ·  <decimal>"), followed by the port in its other notation (47808 beside
// BAC0 and BAC0 beside 47808) when there is one. The border turns red while the text is not a
// port; while the model runs the field and its menu are locked. Every keystroke writes the model;
// the field is written back only when the model's text differs from what it shows.
// Main thread only; the model outlives the widget.
class PortField : public QWidget {
    Q_OBJECT

  public:
    explicit PortField(DelverModel& model, QWidget* parent = nullptr);

    QLineEdit& field() const { return *field_; }
    QMenu& portMenu() const { return *menu_; }
    QLabel& notation() const { return *notation_; }
    bool isLocked() const;
    bool showsInvalid() const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void follow();

    DelverModel& model_;
    QWidget* box_ = nullptr;
    QLineEdit* field_ = nullptr;
    QToolButton* menuButton_ = nullptr;
    QMenu* menu_ = nullptr;
    QLabel* notation_ = nullptr;
};

}  // namespace delver::ui
