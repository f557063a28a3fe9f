// The middle band of the main window: the work area with the optional plotter and log panes.
#include "ui/shell/WorkAreaGroup.h"

#include <QSplitter>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "ui/log/LogView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/plotter/PlotterPane.h"
#include "ui/shell/LogoBackdrop.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/shell/TabOrder.h"
#include "ui/shell/WorkArea.h"

namespace delver::ui {

WorkAreaGroup::WorkAreaGroup(DelverModel& model, ShowLogSetting& showLog, QWidget* parent,
                             bool later)
    : QWidget(parent), model_(model), showLog_(showLog) {
    setObjectName("workAreaGroup");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Above the panes, not over them, and always as high: a notice that cannot be dismissed still
    // leaves the write bar and the log's newest lines in reach, and one that comes or goes moves
    // nothing under the pointer.
    notices_ = new NoticeBanners(model_, *this);
    layout->addWidget(notices_);
    split_ = new QSplitter(Qt::Vertical, this);
    split_->setObjectName("workAreaSplit");
    split_->setChildrenCollapsible(false);
    workArea_ = new WorkArea(model, split_, later);
    workArea_->setMinimumHeight(220);
    split_->addWidget(workArea_);
    split_->setStretchFactor(0, 1);
    layout->addWidget(split_);

    new LogoBackdrop(*this);

    connect(&model_, &DelverModel::showPlotterChanged, this, &WorkAreaGroup::follow);
    connect(&showLog_, &ShowLogSetting::changed, this, &WorkAreaGroup::follow);
    if (!later) {
        complete();
    }
    follow();
}

void WorkAreaGroup::complete() {
    workArea_->complete();
    makePlotterAndLog();
}

PlotterPane& WorkAreaGroup::plotter() {
    makePlotterAndLog();
    return *plotter_;
}

LogView& WorkAreaGroup::log() {
    makePlotterAndLog();
    return *log_;
}

void WorkAreaGroup::makePlotterAndLog() {
    if (plotter_ != nullptr) {
        return;
    }
    plotter_ = new PlotterPane(model_.plot(), split_);
    plotter_->setMinimumHeight(170);
    log_ = new LogView(model_.output(), split_);
    log_->setMinimumHeight(100);
    // Hidden until follow() says otherwise: a shown split would show a pane it is given.
    plotter_->hide();
    log_->hide();
    split_->addWidget(plotter_);
    split_->addWidget(log_);
    split_->setStretchFactor(1, 0);
    split_->setStretchFactor(2, 0);
    split_->setSizes({420, 260, 170});
    // Made after the window, the panes still come in the split's order for Tab, before the log
    // bar.
    placeTabStopsAfter(*workArea_, *plotter_);
    placeTabStopsAfter(*plotter_, *log_);
    follow();
}

void WorkAreaGroup::follow() {
    if (plotter_ == nullptr) {
        if (!model_.showPlotter() && !showLog_.isOn()) {
            return;
        }
        // The work area's panes still wait for their first device.
        makePlotterAndLog();
    }
    plotter_->setVisible(model_.showPlotter());
    log_->setVisible(showLog_.isOn());
}

}  // namespace delver::ui
