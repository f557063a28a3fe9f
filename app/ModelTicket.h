// What one operation of the model was started for, so that its answer can tell whether it is
// still wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/ModelTask.h"
#include "protocol/ObjectID.h"

namespace delver {

class DeviceReader;

// Taken when an operation starts (`DelverModel::Private::ticket`) and kept by its completion,
// which asks `DelverModel::Private::wanting` before it changes anything: the answer is wanted
// only while the model runs the same run, the ticket's task was not cancelled, the device's
// reader is still the one the operation went through (when it names one), the selection it
// serves is still selected (when it names one) and the write bar's field still holds the text it
// was given (when it names one). What an operation depends on is what its ticket
// names; an answer never decides by comparisons of its own. Copies share the task. Main thread
// only.
struct ModelTicket {
    // The device's reader at the start: a read again of the device makes the answer stale.
    struct Reader {
        std::string deviceID;
        std::weak_ptr<DeviceReader> reader;
    };
    // The selection the answer is for: the device and, when set, the object.
    struct Selection {
        std::string deviceID;
        std::optional<ObjectID> object;
    };

    // The model's count of successful Starts when the operation began.
    std::uint64_t run = 0;
    // Cancelled when the operation is withdrawn (a newer one replaces it, Stop, Start).
    ModelTask task;
    std::optional<Reader> reader;
    std::optional<Selection> selection;
    // The text of the write bar's field the operation was given: once the user has typed
    // anything else, the field is theirs again.
    std::optional<std::string> fieldText;
};

}  // namespace delver
