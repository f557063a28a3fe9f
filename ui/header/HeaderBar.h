// The teal band at the top of the main window: port, settings, plotter switch, run state, Start.
#pragma once

#include <QWidget>

class QAction;
class QLabel;
class QToolButton;

namespace delver {
class DelverModel;
}

namespace delver::ui {

class ColourDot;
class Popover;
class PortField;

// "UDP port", the port field, the settings button (the timeout in ms; opens the settings
// popover), the plotter toggle (Ctrl+Shift+L), then the status dot (10 x 10 with a white inner
// ring, green while running and grey while stopped, "Running" or "Stopped" as its tooltip and
// accessible name) and the Start/Stop button, which shows the menus' shared Start/Stop command
// (orange while running). The bar is drawn on the theme teal with a dark palette; the settings
// popover keeps the window's own palette.
// Main thread only; the model and the menus' Start/Stop action outlive the widget.
class HeaderBar : public QWidget {
    Q_OBJECT

  public:
    HeaderBar(DelverModel& model, QAction& startStop, QWidget* parent = nullptr);

    PortField& portField() const { return *portField_; }
    QToolButton& settingsButton() const { return *settingsButton_; }
    QToolButton& plotterToggle() const { return *plotterToggle_; }
    QToolButton& startStopButton() const { return *startStop_; }
    Popover& settingsPopover() const { return *settingsPopover_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void follow();
    void followRunState();

    DelverModel& model_;
    PortField* portField_ = nullptr;
    QToolButton* settingsButton_ = nullptr;
    QToolButton* plotterToggle_ = nullptr;
    ColourDot* statusDot_ = nullptr;
    QToolButton* startStop_ = nullptr;
    Popover* settingsPopover_ = nullptr;
    bool applyingPalette_ = false;
};

}  // namespace delver::ui
