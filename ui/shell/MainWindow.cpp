// The main window: header bar, toolbar, work-area group and log bar over the one model.
#include "ui/shell/MainWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QMessageBox>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nErrors.h"
#include "localization/L10nHeader.h"
#include "localization/L10nState.h"
#include "ui/header/HeaderBar.h"
#include "ui/log/LogBar.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/Menus.h"
#include "ui/shell/NoticeBanners.h"
#include "ui/shell/WorkAreaGroup.h"
#include "ui/toolbar/Toolbar.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

namespace {

// The window's content: at least 1100 x 560, and larger when its layout needs more (the plotter
// and log panes add their minimum heights). A fixed minimum on the widget, or on the window,
// would override the layout's, and the panes would overlap.
class MainContent : public QWidget {
  public:
    using QWidget::QWidget;

    QSize minimumSizeHint() const override {
        return QWidget::minimumSizeHint().expandedTo(
            QSize(MainWindow::minimumWidth, MainWindow::minimumHeight));
    }
};

}  // namespace

MainWindow::MainWindow(DelverModel& model, ShowLogSetting& showLog, QWidget* parent, bool later)
    : QMainWindow(parent), model_(model), showLog_(showLog) {
    setObjectName("mainWindow");
    menus_ = new Menus(model_, showLog_, *this);

    auto* content = new MainContent(this);
    content->setObjectName("mainContent");
    auto* stack = new QVBoxLayout(content);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    header_ = new HeaderBar(model_, *menus_->startStop(), content);
    stack->addWidget(header_);
    toolbar_ = new Toolbar(model_, *menus_->findDevices(), content);
    stack->addWidget(toolbar_);
    stack->addWidget(divider(content));
    workAreaGroup_ = new WorkAreaGroup(model_, showLog_, content, later);
    stack->addWidget(workAreaGroup_, 1);
    notices_ = &workAreaGroup_->notices();
    stack->addWidget(divider(content));
    logBar_ = new LogBar(model_, showLog_, content);
    stack->addWidget(logBar_);

    setCentralWidget(content);
    resize(defaultWidth, defaultHeight);

    connect(&model_, &DelverModel::stateChanged, this, &MainWindow::updateTitle);
    connect(&model_, &DelverModel::errorMessageChanged, this, &MainWindow::showError);
    updateTitle();
    showError();
}

void MainWindow::completeContent() {
    workAreaGroup_->complete();
}

void MainWindow::updateTitle() {
    // Linux title bars have no subtitle: the run state follows the program's name.
    const std::string state = model_.isRunning() ? L10n::State::running() : L10n::State::stopped();
    setWindowTitle(QString::fromStdString(L10n::Header::appName() + " \u2014 " + state));
}

void MainWindow::showError() {
    const auto& message = model_.errorMessage();
    QMessageBox* alert = errorAlert_;
    if (!message) {
        if (alert != nullptr) {
            alert->close();
        }
        return;
    }
    if (alert == nullptr) {
        alert = new QMessageBox(this);
        alert->setObjectName("errorAlert");
        alert->setAttribute(Qt::WA_DeleteOnClose);
        alert->setIcon(QMessageBox::Warning);
        alert->setTextFormat(Qt::PlainText);
        alert->setWindowTitle(QString::fromStdString(L10n::Errors::alertTitle()));
        alert->setText(QString::fromStdString(L10n::Errors::alertTitle()));
        // "OK": the same in every language.
        alert->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
        alert->setWindowModality(Qt::WindowModal);
        // However the alert is dismissed (OK, Escape), the message goes with it.
        connect(alert, &QMessageBox::finished, &model_,
                [model = &model_] { model->setErrorMessage(std::nullopt); });
        errorAlert_ = alert;
    }
    alert->setInformativeText(QString::fromStdString(*message));
    // A device's name in a file name or a failure text is never markup, nor a link.
    makePlain(*alert);
    alert->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) {
        emit closed();
    }
}

}  // namespace delver::ui
