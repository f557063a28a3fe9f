// The menu bar's commands: file, run and log commands of the "Delver" menu, and help.
#include "ui/shell/Menus.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "app/DelverModel.h"
#include "app/PlotStore.h"
#include "localization/L10nExport.h"
#include "localization/L10nFooter.h"
#include "localization/L10nHeader.h"
#include "localization/L10nHelp.h"
#include "localization/L10nMenu.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nToolbar.h"
#include "localization/Shortcuts.h"
#include "ui/log/ShowLogSetting.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/ShortcutNames.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

namespace {

// Reads the shortcut in Qt's portable text form; the view need not end in a terminating zero, so
// its length is passed along with the data.
QKeySequence keys(std::string_view portable) {
    return QKeySequence(
        QString::fromLatin1(portable.data(), static_cast<qsizetype>(portable.size())),
        QKeySequence::PortableText);
}

// Sets a check mark without running the action's own handler again.
void showChecked(QAction* action, bool on) {
    // The blocker keeps toggled from firing, so showing the model's own value never calls the
    // model's setter again, which would bounce back into follow() through the model's change
    // signals.
    if (action->isChecked() != on) {
        const QSignalBlocker blocker(action);
        action->setChecked(on);
    }
}

}  // namespace

// The order matters: follow() reads every action, so all three menus must exist before it runs,
// and it runs once at the end to set the first titles and states.
Menus::Menus(DelverModel& model, ShowLogSetting& showLog, QMainWindow& window)
    : QObject(&window), model_(model), showLogSetting_(showLog), window_(window) {
    setObjectName("menus");
    buildFileMenu();
    buildDelverMenu();
    buildHelpMenu();
    connectModel();
    follow();
}

// Actions are children of the window, not of the menu, so they live as long as the window and can
// be shared with its buttons; the object name lets them be found by name.
QAction* Menus::command(QMenu* menu, const std::string& title, const char* name) {
    auto* action = new QAction(QString::fromStdString(title), &window_);
    action->setObjectName(name);
    // The application's commands whichever of its windows is in front (the help window too);
    // a modal dialog still holds them off.
    action->setShortcutContext(Qt::ApplicationShortcut);
    menu->addAction(action);
    // The menu bar may be hidden or native; the window keeps the shortcut alive either way.
    window_.addAction(action);
    return action;
}

QAction* Menus::toggle(QMenu* menu, const std::string& title, const char* name) {
    auto* action = command(menu, title, name);
    action->setCheckable(true);
    return action;
}

void Menus::buildFileMenu() {
    fileMenu_ = window_.menuBar()->addMenu(QString::fromStdString(L10n::Menu::fileMenu()));
    fileMenu_->setObjectName("fileMenu");
    saveLog_ = command(fileMenu_, L10n::Menu::saveLogButton(), "saveLogAction");
    saveLog_->setShortcut(keys(Shortcuts::saveLog));
    // The model is the connection's context: if the model were destroyed first, Qt would drop the
    // connection rather than call into it.
    connect(saveLog_, &QAction::triggered, &model_, [this] { model_.saveLog(); });
    fileMenu_->addSeparator();
    exportObjects_ = command(fileMenu_, L10n::Export::exportObjectsButton(), "exportObjectsAction");
    exportObjects_->setShortcut(keys(Shortcuts::exportObjects));
    connect(exportObjects_, &QAction::triggered, &model_, [this] { model_.exportObjectsCSV(); });
    exportTrend_ = command(fileMenu_, L10n::Export::exportTrendButton(), "exportTrendAction");
    connect(exportTrend_, &QAction::triggered, &model_, [this] { model_.exportTrendCSV(); });
    fileMenu_->addSeparator();
    quit_ = command(fileMenu_, L10n::Menu::quitCommand(), "quitAction");
    quit_->setShortcut(QKeySequence::Quit);
    quit_->setMenuRole(QAction::QuitRole);
    // Closing all windows asks each one in turn, and any of them may refuse its close event.
    connect(quit_, &QAction::triggered, qApp, &QApplication::closeAllWindows);
}

void Menus::buildDelverMenu() {
    delverMenu_ = window_.menuBar()->addMenu(QString::fromStdString(L10n::Menu::delverMenu()));
    delverMenu_->setObjectName("delverMenu");
    startStop_ = command(delverMenu_, L10n::Header::startButton(), "startStopAction");
    startStop_->setShortcut(keys(Shortcuts::startStop));
    // One action serves both commands: it checks the run state when triggered, while follow()
    // swaps its text, icon and tooltip to match.
    connect(startStop_, &QAction::triggered, &model_, [this] {
        if (model_.isRunning()) {
            model_.stop();
        } else {
            model_.start(true);
        }
    });
    delverMenu_->addSeparator();
    findDevices_ = command(delverMenu_, L10n::Toolbar::findDevicesButton(), "findDevicesAction");
    findDevices_->setShortcut(keys(Shortcuts::findDevices));
    // The toolbar's Find devices button shows this command, with its symbol and tooltip.
    findDevices_->setIcon(icon(IconName::radiowaves));
    findDevices_->setToolTip(plainTooltip(withShortcutNames(L10n::Toolbar::findDevicesHelp())));
    connect(findDevices_, &QAction::triggered, &model_, [this] { model_.discover(); });
    refresh_ = command(delverMenu_, L10n::Toolbar::refreshButton(), "refreshAction");
    refresh_->setShortcut(keys(Shortcuts::refreshValues));
    connect(refresh_, &QAction::triggered, &model_, [this] { model_.refresh(); });
    delverMenu_->addSeparator();
    plotter_ = toggle(delverMenu_, L10n::Plotter::plotterToggle(), "plotterAction");
    // toggled also fires when the check mark changes from code, which is why follow() sets check
    // marks through showChecked.
    connect(plotter_, &QAction::toggled, &model_, [this](bool on) { model_.setShowPlotter(on); });
    clearGraph_ = command(delverMenu_, L10n::Plotter::clearGraphButton(), "clearGraphAction");
    connect(clearGraph_, &QAction::triggered, &model_, [this] { model_.plot().clear(); });
    showLogAction_ = toggle(delverMenu_, L10n::Footer::showLogToggle(), "showLogAction");
    // The log's visibility lives in the setting, not the model, so this toggle writes there.
    connect(showLogAction_, &QAction::toggled, &showLogSetting_,
            [this](bool on) { showLogSetting_.set(on); });
    clearLog_ = command(delverMenu_, L10n::Menu::clearLogButton(), "clearLogAction");
    clearLog_->setShortcut(keys(Shortcuts::clearLog));
    connect(clearLog_, &QAction::triggered, &model_, [this] { model_.clearLog(); });
    autoscroll_ = toggle(delverMenu_, L10n::Footer::autoscrollToggle(), "autoscrollAction");
    connect(autoscroll_, &QAction::toggled, &model_, [this](bool on) { model_.setAutoscroll(on); });
    timestamps_ = toggle(delverMenu_, L10n::Footer::timestampsToggle(), "timestampsAction");
    connect(timestamps_, &QAction::toggled, &model_,
            [this](bool on) { model_.setShowTimestamps(on); });
    showRaw_ = toggle(delverMenu_, L10n::Footer::showRawToggle(), "showRawAction");
    connect(showRaw_, &QAction::toggled, &model_, [this](bool on) { model_.setShowRawFrames(on); });
}

void Menus::buildHelpMenu() {
    helpMenu_ = window_.menuBar()->addMenu(QString::fromStdString(L10n::Menu::helpMenu()));
    helpMenu_->setObjectName("helpMenu");
    // Only the title and shortcut are set here; no handler is connected to this action in this
    // class.
    help_ = command(helpMenu_, L10n::Help::menuItem(), "helpAction");
    help_->setShortcut(keys(Shortcuts::help));
}

void Menus::connectModel() {
    // Every pointer in the list must have the same type, so only signals with identical parameters
    // can be listed here; one with other parameters needs its own connect.
    const auto changes = {
        &DelverModel::stateChanged,
        &DelverModel::portTextChanged,
        &DelverModel::limitRangeChanged,
        &DelverModel::rangeLowTextChanged,
        &DelverModel::rangeHighTextChanged,
        &DelverModel::outputIsEmptyChanged,
        &DelverModel::selectedDeviceEntryChanged,
        &DelverModel::selectedDeviceIDChanged,
        &DelverModel::filterTextChanged,
        &DelverModel::trendChanged,
        &DelverModel::showPlotterChanged,
        &DelverModel::autoscrollChanged,
        &DelverModel::showTimestampsChanged,
        &DelverModel::showRawFramesChanged,
    };
    for (const auto change : changes) {
        connect(&model_, change, this, &Menus::follow);
    }
    // The setting changes apart from the model, so it needs its own connection to keep the log
    // check mark right.
    connect(&showLogSetting_, &ShowLogSetting::changed, this, &Menus::follow);
}

void Menus::follow() {
    const bool running = model_.isRunning();
    startStop_->setText(
        QString::fromStdString(running ? L10n::Header::stopButton() : L10n::Header::startButton()));
    startStop_->setIcon(icon(running ? IconName::stop : IconName::play));
    startStop_->setToolTip(plainTooltip(
        withShortcutNames(running ? L10n::Header::stopHelp() : L10n::Header::startHelp())));
    // Stop is always available while running; Start only when the model says it can start, and a
    // disabled action ignores its shortcut too.
    startStop_->setEnabled(running || model_.canStart());
    findDevices_->setEnabled(running);
    refresh_->setEnabled(running);
    // Save and the two exports are enabled only when there is something to write: output in the
    // log, objects left after the filter, points in the trend.
    saveLog_->setEnabled(!model_.outputIsEmpty());
    exportObjects_->setEnabled(model_.hasFilteredObjects());
    exportTrend_->setEnabled(!model_.trend().empty());
    // Each check mark is set from the model or the setting without calling that value's own setter
    // again.
    showChecked(plotter_, model_.showPlotter());
    showChecked(showLogAction_, showLogSetting_.isOn());
    showChecked(autoscroll_, model_.autoscroll());
    showChecked(timestamps_, model_.showTimestamps());
    showChecked(showRaw_, model_.showRawFrames());
}

}  // namespace delver::ui
