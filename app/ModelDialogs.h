// The confirmation alerts and save panels the model asks of the windows.
#pragma once

#include <optional>
#include <string>

namespace delver {

// Implemented by the windows and handed to the model (DelverModel::setDialogs). Both calls run on
// the main thread and may run a nested event loop (a modal dialog): the model copies what it needs
// before calling and looks everything up again afterwards. Without a ModelDialogs the model treats
// every confirmation as refused and every save as cancelled.
class ModelDialogs {
  public:
    virtual ~ModelDialogs() = default;

    // A modal confirmation with the buttons `confirmButton` and `cancelButton`, in that order;
    // true when the user chose `confirmButton`.
    virtual bool confirm(const std::string& title, const std::string& text,
                         const std::string& confirmButton, const std::string& cancelButton) = 0;

    // A modal save panel proposing `proposedName` for a file of the given kind ("txt" or "csv");
    // the chosen path, or nothing when cancelled.
    virtual std::optional<std::string> saveLocation(const std::string& proposedName,
                                                    const std::string& fileExtension) = 0;
};

}  // namespace delver
