// The right pane of the work area: the selected object's header, tabs and property list.
#include "ui/properties/PropertyPane.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/DelverModel.h"
#include "app/RowProperties.h"
#include "localization/L10nCOV.h"
#include "localization/L10nDetail.h"
#include "localization/L10nPlotter.h"
#include "localization/L10nProperties.h"
#include "protocol/BACnetNames.h"
#include "ui/properties/PropertyTableModel.h"
#include "ui/properties/ScheduleView.h"
#include "ui/properties/TrendView.h"
#include "ui/properties/WriteBar.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/PaneTable.h"
#include "ui/widgets/PaneTitle.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/RowSelection.h"
#include "ui/widgets/TableFitter.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {

namespace {

// The order fixes each tab's index in tabButtons_ and in the content pages: properties 0, trend 1,
// schedule 2, which is the mapping follow uses.
constexpr DetailTab tabs[] = {DetailTab::properties, DetailTab::trend, DetailTab::schedule};

// The properties tab falls through to the pane's own title.
QString tabTitle(DetailTab tab) {
    switch (tab) {
        case DetailTab::trend:
            return qText(L10n::Detail::trendTab());
        case DetailTab::schedule:
            return qText(L10n::Detail::scheduleTab());
        case DetailTab::properties:
            break;
    }
    return qText(L10n::Properties::title());
}

}  // namespace

// Builds the header, the tab bar and the stacked content, then ties the buttons and the model's
// signals to follow, which redraws the whole pane from the model.
PropertyPane::PropertyPane(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("propertyPane");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 10, 0);
    header->setSpacing(6);
    title_ = new PaneTitle(qText(L10n::Properties::title()), IconName::list, this);
    title_->setObjectName("propertyTitle");
    header->addWidget(title_, 1);
    spinner_ = new QProgressBar(this);
    spinner_->setObjectName("propertiesSpinner");
    // A range of 0 to 0 makes the progress bar a busy indicator with no value; follow shows it
    // only while properties load.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedSize(28, 8);
    header->addWidget(spinner_);
    plotToggle_ = new ThemedButton(this);
    plotToggle_->setObjectName("plotToggle");
    plotToggle_->setCheckable(true);
    plotToggle_->setIcon(icon(IconName::chart));
    plotToggle_->setToolTip(plainTooltip(L10n::Plotter::showInGraphHelp()));
    plotToggle_->setAccessibleName(qText(L10n::Plotter::showInGraphButton()));
    header->addWidget(plotToggle_);
    covToggle_ = new ThemedButton(this);
    covToggle_->setObjectName("covToggle");
    covToggle_->setCheckable(true);
    covToggle_->setText(QStringLiteral("COV"));
    covToggle_->setIcon(icon(IconName::boltFill));
    covToggle_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    covToggle_->setToolTip(plainTooltip(L10n::COV::toggleHelp()));
    header->addWidget(covToggle_);
    layout->addLayout(header);

    tabBar_ = new QWidget(this);
    tabBar_->setObjectName("detailTabs");
    auto* tabRow = new QHBoxLayout(tabBar_);
    tabRow->setContentsMargins(10, 0, 10, 6);
    tabRow->setSpacing(6);
    // The loop covers the three entries of tabs. Each button's object name is "tab_" followed by
    // the tab's raw text.
    for (std::size_t i = 0; i < 3; ++i) {
        auto* button = new ThemedButton(tabBar_);
        button->setObjectName(QStringLiteral("tab_") +
                              QString::fromLatin1(rawText(tabs[i]).data(),
                                                  static_cast<qsizetype>(rawText(tabs[i]).size())));
        button->setCheckable(true);
        button->setText(tabTitle(tabs[i]));
        const DetailTab tab = tabs[i];
        // A checkable button toggles itself on click, so follow runs at once to set the checked
        // states back to the tab actually shown, even when the click changes nothing in the model.
        connect(button, &QToolButton::clicked, this, [this, tab] {
            model_.setDetailTab(tab);
            follow();
        });
        tabRow->addWidget(button);
        tabButtons_[i] = button;
    }
    tabRow->addStretch(1);
    layout->addWidget(tabBar_);
    layout->addWidget(divider(this));

    content_ = new QStackedWidget(this);
    auto* listPage = new QWidget(content_);
    listPage->setObjectName("propertyList");
    auto* list = new QVBoxLayout(listPage);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    // The model gets the pane's palette here, and again in changeEvent on every palette change.
    rows_ = new PropertyTableModel(model_, this);
    rows_->setPalette(palette());
    table_ = new PaneTableView(listPage);
    table_->setObjectName("propertyTable");
    table_->setModel(rows_);
    setPaneTableLook(*table_);
    setRowPicking(*table_);
    // Tab goes on to the write bar; the arrow keys move between the rows. Stepping through the
    // cells with Tab would pick another property to write at every press.
    table_->setTabKeyNavigation(false);
    table_->setTextElideMode(Qt::ElideRight);
    table_->setContextMenuPolicy(Qt::NoContextMenu);
    list->addWidget(table_, 1);
    fitter_ = new TableFitter(*table_, {{100, 150, 260}, {120, 180, 800}});
    // The hint sits on the table's viewport and is shown only while no object is selected.
    hint_ =
        new PaneHint(IconName::list, qText(L10n::Properties::selectObject()), table_->viewport());
    hint_->setObjectName("propertyHint");
    hint_->keepCentred();
    writeDivider_ = divider(listPage);
    list->addWidget(writeDivider_);
    writeBar_ = new WriteBar(model_, listPage);
    list->addWidget(writeBar_);
    // The three pages are added in the order of tabs, which follow's page index relies on.
    content_->addWidget(listPage);
    content_->addWidget(new TrendView(model_, content_));
    content_->addWidget(new ScheduleView(model_, content_));
    layout->addWidget(content_, 1);

    // With no object selected nothing is toggled, and follow undoes the check the click made.
    connect(plotToggle_, &QToolButton::clicked, this, [this] {
        if (const auto object = model_.selectedObjectID()) {
            model_.togglePlot(*object);
        }
        follow();
    });
    connect(covToggle_, &QToolButton::clicked, this, [this] {
        const auto object = model_.selectedObjectID();
        const auto device = model_.selectedDeviceID();
        // Subscribing needs an object, a device and a running model; otherwise the click does
        // nothing but follow resets the button.
        if (object && device && model_.isRunning()) {
            model_.setSubscription(!model_.isSubscribed(*object), *object, *device);
        }
        follow();
    });
    // The first function gives the table row of the selected property, or −1 when none is
    // selected; the second stores the picked row's property and clears the selection for a
    // negative row.
    selection_ = new RowSelection(
        *table_,
        [this] {
            const auto& selected = model_.selectedPropertyID();
            return selected ? rows_->rowOf(*selected) : -1;
        },
        [this](int row) {
            model_.setSelectedPropertyID(row < 0 ? std::nullopt : rows_->propertyAt(row));
        });
    // Each of these changes may alter the title, the spinner, the toggles, the offered tabs or the
    // page shown, so each re-runs all of follow.
    for (auto signal : {&DelverModel::selectedObjectIDChanged, &DelverModel::detailTabChanged,
                        &DelverModel::propertiesLoadingChanged, &DelverModel::stateChanged,
                        &DelverModel::plottedChanged, &DelverModel::selectedDeviceEntryChanged,
                        &DelverModel::selectedDeviceIDChanged}) {
        connect(&model_, signal, this, &PropertyPane::follow);
    }
    connect(&model_, &DelverModel::propertiesChanged, this, &PropertyPane::followRows);
    connect(&model_, &DelverModel::selectedPropertyIDChanged, selection_, &RowSelection::follow);
    // Both run once here so the pane opens matching the model; the rows come first, while the
    // selection and the table already exist.
    followRows();
    follow();
}

// The model's chosen tab is shown only if the selected object offers it. Example: with schedule
// chosen but only properties and trend offered, the properties page is shown.
DetailTab PropertyPane::effectiveTab() const {
    const std::vector<DetailTab> available = model_.availableTabs();
    const DetailTab chosen = model_.detailTab();
    return std::find(available.begin(), available.end(), chosen) != available.end()
               ? chosen
               : DetailTab::properties;
}

QString PropertyPane::title() const {
    const auto& object = model_.selectedObjectID();
    return object ? qText(L10n::Properties::title() + " · " + BACnetNames::shortText(*object))
                  : qText(L10n::Properties::title());
}

void PropertyPane::follow() {
    const auto& object = model_.selectedObjectID();
    title_->setText(title());
    spinner_->setVisible(model_.propertiesLoading());

    // The plot and COV buttons appear only for object types that have a present value; while
    // hidden, their states are left as they were.
    const bool toggles = object && hasPresentValue(object->type());
    plotToggle_->setVisible(toggles);
    covToggle_->setVisible(toggles);
    if (toggles) {
        plotToggle_->setChecked(model_.isPlotted(*object));
        covToggle_->setChecked(model_.isSubscribed(*object));
        // Matches the click handler, which changes a subscription only while the model is running.
        covToggle_->setEnabled(model_.isRunning());
    }

    const std::vector<DetailTab> available = model_.availableTabs();
    const DetailTab shown = effectiveTab();
    // With fewer than two tabs offered the whole bar is hidden; otherwise each tab not offered is
    // hidden on its own.
    tabBar_->setVisible(available.size() >= 2);
    for (std::size_t i = 0; i < 3; ++i) {
        const bool offered =
            std::find(available.begin(), available.end(), tabs[i]) != available.end();
        tabButtons_[i]->setVisible(offered);
        tabButtons_[i]->setChecked(tabs[i] == shown);
    }
    content_->setCurrentIndex(shown == DetailTab::trend ? 1 : shown == DetailTab::schedule ? 2 : 0);
    // The hint is shown with no object selected; the write bar and its divider only with one.
    hint_->setVisible(!object);
    writeDivider_->setVisible(object.has_value());
    writeBar_->setVisible(object.has_value());
}

void PropertyPane::followRows() {
    // The table model's sync runs inside the selection's changeRows rather than on its own.
    selection_->changeRows([this] { rows_->sync(); });
}

void PropertyPane::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The palette goes on to the table model so its rows follow the pane's new colours.
    if (event->type() == QEvent::PaletteChange) {
        rows_->setPalette(palette());
    }
}

}  // namespace delver::ui
