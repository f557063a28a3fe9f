// Tickets: whether the answer of one of the model's operations is still wanted.
#include "app/DelverModel.h"
#include "app/DelverModelPrivate.h"

namespace delver {

// Stamps the current run count, so once `start` increments `runs_`, every ticket taken before is
// no longer wanted.
ModelTicket DelverModel::Private::ticket() const {
    ModelTicket taken;
    taken.run = owner.runs_;
    return taken;
}

// Adds the reader the device has now, so the answer is dropped once that device gets another
// reader or loses its reader.
ModelTicket DelverModel::Private::ticket(const std::string& deviceID) const {
    ModelTicket taken = ticket();
    taken.reader = ModelTicket::Reader{deviceID, readerFor(deviceID)};
    return taken;
}

ModelTicket DelverModel::Private::ticket(const std::string& deviceID,
                                         std::optional<ObjectID> object) const {
    ModelTicket taken = ticket(deviceID);
    taken.selection = ModelTicket::Selection{deviceID, object};
    return taken;
}

// Pins only the selected device and no reader, so this ticket stays wanted through re-reads of the
// device while that device stays selected.
ModelTicket DelverModel::Private::selecting(const std::string& deviceID) const {
    ModelTicket taken = ticket();
    taken.selection = ModelTicket::Selection{deviceID, std::nullopt};
    return taken;
}

// Any one mismatch refuses the ticket: a closing model, a cancelled task, an older run, a replaced
// reader, another selected device or object, or changed typed text, as when a write of "21.5" ends
// after the field was edited.
bool DelverModel::Private::wants(const ModelTicket& ticket) const {
    if (owner.closing_ || ticket.task.isCancelled() || ticket.run != owner.runs_) {
        return false;
    }
    if (ticket.reader && !isReaderOf(ticket.reader->deviceID, ticket.reader->reader)) {
        return false;
    }
    if (const auto& selection = ticket.selection) {
        if (owner.selectedDeviceID_ != selection->deviceID ||
            (selection->object && owner.selectedObjectID_ != selection->object)) {
            return false;
        }
    }
    return !ticket.fieldText || owner.writeText_ == *ticket.fieldText;
}

DelverModel* DelverModel::Private::wanting(const QPointer<DelverModel>& model,
                                           const ModelTicket& ticket) {
    DelverModel* self = alive(model);
    return self && self->d_->wants(ticket) ? self : nullptr;
}

}  // namespace delver
