// The confirmations and save panels the model asks of the windows.
#pragma once

#include <QPointer>
#include <QWidget>

#include "app/ModelDialogs.h"

namespace delver::ui {

// Modal message boxes and file dialogs over the main window. Both calls run a nested event loop;
// the model copies what it needs before calling (see ModelDialogs). Main thread only.
class WindowDialogs : public ModelDialogs {
  public:
    void setParentWindow(QWidget* window) { parent_ = window; }

    bool confirm(const std::string& title, const std::string& text,
                 const std::string& confirmButton, const std::string& cancelButton) override;
    std::optional<std::string> saveLocation(const std::string& proposedName,
                                            const std::string& fileExtension) override;

  private:
    QPointer<QWidget> parent_;
};

}  // namespace delver::ui
