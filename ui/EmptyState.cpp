// What the work area shows while no device is listed.
#include "ui/EmptyState.h"

#include "app/DelverModel.h"

namespace delver::ui {

EmptyState::EmptyState(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("emptyState");
}

}  // namespace delver::ui
