// The content of the plotter's options popover: statistics, layout, smooth lines and the number
// of points, each bound to the plot store.
#include "ui/plotter/PlotterOptions.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/PlotStore.h"
#include "localization/L10nPlotter.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// follow() runs before the control signals are connected, so setting the controls to the store's
// values here writes nothing back to the store.
PlotterOptions::PlotterOptions(PlotStore& store, QWidget* parent) : QWidget(parent), store_(store) {
    setObjectName("plotterOptions");
    // The popover content has a fixed width of 360.
    setFixedWidth(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);

    auto* section = new QGroupBox(qText(L10n::Plotter::options()), this);
    auto* form = new QFormLayout(section);

    statistics_ = new QCheckBox(qText(L10n::Plotter::statisticsToggle()), section);
    statistics_->setObjectName("statisticsToggle");
    statistics_->setToolTip(plainTooltip(L10n::Plotter::statisticsHelp()));
    form->addRow(statistics_);

    auto* segments = new QWidget(section);
    auto* segmentRow = new QHBoxLayout(segments);
    segmentRow->setContentsMargins(0, 0, 0, 0);
    segmentRow->setSpacing(0);
    // An exclusive group, so one layout button at most is checked. Each button's id is its
    // PlotLayout value as an int. idClicked turns the id back into a layout, and follow() looks
    // the button up by the same id.
    layouts_ = new QButtonGroup(this);
    layouts_->setExclusive(true);
    for (const PlotLayout layout : allPlotLayouts) {
        auto* choice = new QToolButton(segments);
        const std::string raw(rawText(layout));
        // The object name joins the fixed prefix and the layout's raw text.
        choice->setObjectName(QStringLiteral("layoutChoice_") + QString::fromStdString(raw));
        choice->setText(qText(L10n::Plotter::layoutName(raw)));
        choice->setCheckable(true);
        choice->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        layouts_->addButton(choice, static_cast<int>(layout));
        segmentRow->addWidget(choice);
    }
    form->addRow(qText(L10n::Plotter::layout()), segments);

    smooth_ = new QCheckBox(qText(L10n::Plotter::smoothLinesToggle()), section);
    smooth_->setObjectName("smoothLinesToggle");
    smooth_->setToolTip(plainTooltip(L10n::Plotter::smoothLinesHelp()));
    form->addRow(smooth_);

    points_ = new QComboBox(section);
    points_->setObjectName("pointsPicker");
    // Each item carries its window size as qlonglong data. Both the activated handler and follow()
    // work by that data, never by item position.
    for (const std::int64_t size : PlotStore::windowSizes) {
        // Plain digits, never grouped.
        points_->addItem(QString::number(size), QVariant::fromValue<qlonglong>(size));
    }
    form->addRow(qText(L10n::Plotter::points()), points_);
    column->addWidget(section);

    auto* note = new QLabel(qText(L10n::Plotter::layoutNote()), this);
    note->setObjectName("layoutNote");
    makePlain(*note);
    note->setWordWrap(true);
    note->setFont(textFont(TextStyle::caption));
    followSecondaryText(*note);
    column->addWidget(note);

    follow();
    connect(statistics_, &QCheckBox::toggled, this,
            [this](bool on) { store_.setShowStatistics(on); });
    connect(smooth_, &QCheckBox::toggled, this, [this](bool on) { store_.setSmoothLines(on); });
    connect(layouts_, &QButtonGroup::idClicked, this,
            [this](int id) { store_.setLayout(static_cast<PlotLayout>(id)); });
    // activated is emitted only for a choice made by the user, not for setCurrentIndex in
    // follow(), so keeping the picker in step never writes the store.
    connect(points_, &QComboBox::activated, this,
            [this](int index) { store_.setWindowSize(points_->itemData(index).toLongLong()); });
    // Any of these four store signals brings every control back in step with the store, not only
    // the one that changed.
    for (const auto signal : {&PlotStore::showStatisticsChanged, &PlotStore::smoothLinesChanged,
                              &PlotStore::layoutChanged, &PlotStore::windowSizeChanged}) {
        connect(&store_, signal, this, &PlotterOptions::follow);
    }
}

void PlotterOptions::follow() {
    // Written only where the shown value differs, so no change echoes back into the store.
    if (statistics_->isChecked() != store_.showStatistics()) {
        statistics_->setChecked(store_.showStatistics());
    }
    if (smooth_->isChecked() != store_.smoothLines()) {
        smooth_->setChecked(store_.smoothLines());
    }
    // When the store's layout has no button, the buttons are left as they are.
    if (QAbstractButton* current = layouts_->button(static_cast<int>(store_.layout()));
        current != nullptr && !current->isChecked()) {
        current->setChecked(true);
    }
    // findData gives -1 when the store's window size is not one of the listed sizes; the picker
    // then keeps the item it shows.
    const int index = points_->findData(QVariant::fromValue<qlonglong>(store_.windowSize()));
    if (index >= 0 && points_->currentIndex() != index) {
        points_->setCurrentIndex(index);
    }
}

}  // namespace delver::ui
