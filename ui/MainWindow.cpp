// The main window: header bar, toolbar, work-area group and log bar over the one model.
#include "ui/MainWindow.h"

#include <QFrame>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nHeader.h"
#include "localization/L10nState.h"
#include "ui/ShowLogSetting.h"
#include "ui/WorkAreaGroup.h"

namespace delver::ui {

MainWindow::MainWindow(DelverModel& model, ShowLogSetting& showLog, QWidget* parent)
    : QMainWindow(parent), model_(model), showLog_(showLog) {
    setObjectName("mainWindow");
    auto* content = new QWidget(this);
    content->setObjectName("mainContent");
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    workAreaGroup_ = new WorkAreaGroup(model_, showLog_, content);
    stack->addWidget(workAreaGroup_, 1);

    setCentralWidget(content);
    setMinimumSize(minimumWidth, minimumHeight);
    resize(defaultWidth, defaultHeight);

    connect(&model_, &DelverModel::stateChanged, this, &MainWindow::updateTitle);
    updateTitle();
    placePanes();
}

void MainWindow::updateTitle() {
    // Linux title bars have no subtitle: the run state follows the program's name.
    const std::string state = model_.isRunning() ? L10n::State::running() : L10n::State::stopped();
    setWindowTitle(QString::fromStdString(L10n::Header::appName() + " \u2014 " + state));
}

}  // namespace delver::ui
