// The program's frame: the one model, the "showLog" choice, the main window and the help window.
#include "ui/shell/Application.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QShortcut>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>

#include "localization/HelpTopics.h"
#include "localization/L10nCore.h"
#include "localization/L10nHelp.h"
#include "ui/help/HelpView.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/shell/MainWindow.h"
#include "ui/shell/Menus.h"
#include "ui/shell/WindowDialogs.h"
#include "ui/update/UpdateChecker.h"
#include "ui/update/UpdateCommands.h"

namespace delver::ui {

Application::Application() : Application(SettingsStore(), DelverModel::Timings{}, true) {}

Application::Application(SettingsStore settings, DelverModel::Timings timings, bool later)
    : model_(std::make_unique<DelverModel>(settings, timings)),
      showLog_(std::make_unique<ShowLogSetting>(settings)),
      dialogs_(std::make_unique<WindowDialogs>()),
      mainWindow_(std::make_unique<MainWindow>(*model_, *showLog_, nullptr, later)) {
    dialogs_->setParentWindow(mainWindow_.get());
    connect(mainWindow_->menus().help(), &QAction::triggered, this, &Application::openHelp);
    model_->setDialogs(dialogs_.get());
    // The update check: its commands after Help, its alerts over the window.
    updateAlerts_ = std::make_unique<UpdateAlertBoxes>(mainWindow_.get());
    updateChecker_ = std::make_unique<UpdateChecker>(settings, *updateAlerts_);
    mainWindow_->menus().helpMenu()->addSeparator();
    addUpdateCommands(*mainWindow_->menus().helpMenu(), *updateChecker_);
    connect(qApp, &QCoreApplication::aboutToQuit, this, &Application::stopModel);
    // Closing the main window ends the program, the help window with it.
    connect(mainWindow_.get(), &MainWindow::closed, this, [this] {
        if (helpWindow_ != nullptr) {
            helpWindow_->close();
        }
        QCoreApplication::quit();
    });
}

Application::~Application() {
    delete helpWindow_.data();
    model_->setDialogs(nullptr);
    // The checker and its alerts go before the window they sit over.
    updateChecker_.reset();
    updateAlerts_.reset();
    // The windows go before the model they show.
    mainWindow_.reset();
}

namespace {

// Calls `then` once, from the event loop, after the watched widget's first paint: the work it
// does then cannot delay the first frame the user sees.
class AfterFirstPaint : public QObject {
  public:
    AfterFirstPaint(QWidget& widget, std::function<void()> then)
        : QObject(&widget), then_(std::move(then)) {
        widget.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            // Queued: the paint that is starting finishes first, children included.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    then_();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    std::function<void()> then_;
};

}  // namespace

void Application::showMainWindow() {
    // The window maps and paints as soon as it is shown; the panes it hides are made right after
    // its first paint (or at once, should one be needed sooner).
    mainWindow_->show();
    new AfterFirstPaint(*mainWindow_, [window = mainWindow_.get()] { window->completeContent(); });
    updateChecker_->checkAtLaunch();
}

void Application::openHelp() {
    if (helpWindow_ == nullptr) {
        // A window of its own (no parent), deleted when closed, that the help view fills.
        auto* window = new QWidget;
        window->setObjectName("helpWindow");
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowTitle(QString::fromStdString(L10n::Help::windowTitle()));
        window->setMinimumSize(720, 460);
        window->resize(900, 640);
        // Ctrl+W and Escape close it, as a secondary window does, and the platform's own close
        // keys; each sequence once, or neither of two alike would fire.
        QList<QKeySequence> closing = QKeySequence::keyBindings(QKeySequence::Close);
        for (const QKeySequence& keys :
             {QKeySequence(Qt::ControlModifier | Qt::Key_W), QKeySequence(Qt::Key_Escape)}) {
            if (!closing.contains(keys)) {
                closing.append(keys);
            }
        }
        for (const QKeySequence& keys : closing) {
            auto* close = new QShortcut(keys, window);
            close->setObjectName("closeHelpShortcut");
            connect(close, &QShortcut::activated, window, &QWidget::close);
        }
        // A new state and the topics in the language in force.
        auto* layout = new QVBoxLayout(window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new HelpView(L10n::Help::topics(), bundleHelpScreenshots(),
                                       L10n::textLanguage(), window));
        helpWindow_ = window;
    }
    helpWindow_->show();
    helpWindow_->raise();
    helpWindow_->activateWindow();
}

void Application::stopModel() {
    if (model_) {
        model_->stop();
    }
}

}  // namespace delver::ui
