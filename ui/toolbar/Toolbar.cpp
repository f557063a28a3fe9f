// The bar under the header: find devices, the address to ask, alarms, CSV, object filter, refresh.
#include "ui/toolbar/Toolbar.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include "app/DelverModel.h"
#include "localization/L10nAlarms.h"
#include "localization/L10nExport.h"
#include "localization/L10nToolbar.h"
#include "ui/toolbar/AlarmsPopover.h"
#include "ui/widgets/FieldStyle.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"

namespace delver::ui {

// Builds the bar left to right: Find devices, the address field, Ask, a stretch, then Alarms, CSV,
// the filter and Refresh. The enabled states and field texts are not set while building; the
// follow() call at the end derives them all from the model.
Toolbar::Toolbar(DelverModel& model, QAction& findDevices, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("toolbar");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(8);

    auto* find = new ThemedButton(this);
    find->setObjectName("findDevicesButton");
    find->setFont(textFont(TextStyle::callout));
    find->setDefaultAction(&findDevices);
    row->addWidget(find);

    address_ = new QLineEdit(this);
    address_->setObjectName("addressField");
    address_->setPlaceholderText(qText(L10n::Toolbar::addressPlaceholder()));
    address_->setFont(textFont(TextStyle::callout, true));
    // 200 wide, or wider where the placeholder would be cut (most languages need more).
    address_->setFixedWidth(std::max(200, fieldWidthFor(*address_, address_->placeholderText())));
    row->addWidget(address_);
    // Only textEdited is forwarded, not textChanged, so when follow() writes the model's text back
    // with setText it does not echo into setAddressText.
    connect(address_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setAddressText(text.toStdString()); });
    // Return in the field asks the same way the Ask button does.
    connect(address_, &QLineEdit::returnPressed, this, [this] { model_.discoverAtAddress(); });

    ask_ = barButton(this, "askAddressButton", L10n::Toolbar::askAddressButton(),
                     L10n::Toolbar::askAddressHelp());
    connect(ask_, &QToolButton::clicked, this, [this] { model_.discoverAtAddress(); });
    row->addWidget(ask_);

    // The stretch pushes Alarms, CSV, the filter and Refresh to the right edge, and the fixed
    // spacing keeps a gap when the stretch has shrunk to nothing.
    row->addStretch(1);
    row->addSpacing(8);

    alarms_ = barButton(this, "alarmsButton", L10n::Alarms::alarmsButton(),
                        L10n::Alarms::showAlarmsHelp());
    alarms_->setIcon(icon(IconName::bell));
    row->addWidget(alarms_);
    // The alarms view is made each time the popover opens and deleted when it closes.
    alarmsPopover_ = new Popover(*alarms_, Popover::Edge::below, [this](QWidget* host) {
        // The dismiss callback reads alarmsPopover_ when it is called, and the factory runs only
        // when the popover opens, so by then the member has been assigned.
        return new AlarmsView(
            model_, [this] { alarmsPopover_->close(); }, host);
    });
    alarmsPopover_->setObjectName("alarmsPopoverFrame");
    // A child of the button would be disabled with it when the model stops, rows and all: the
    // bar stays enabled, so only Read again follows the run state.
    alarmsPopover_->setParent(this, alarmsPopover_->windowFlags());
    connect(alarms_, &QToolButton::clicked, this, [this] {
        // This must be read before toggle(), which flips isVisible. Events are read only when the
        // click opens the popover, never when it closes it.
        const bool opening = !alarmsPopover_->isVisible();
        alarmsPopover_->toggle();
        if (opening) {
            model_.loadEvents();
        }
    });

    csv_ = barButton(this, "csvButton", "CSV", L10n::Export::exportObjectsHelp());
    connect(csv_, &QToolButton::clicked, this, [this] { model_.exportObjectsCSV(); });
    row->addWidget(csv_);

    // The symbol and the field share one container so the filter tooltip covers both, and the same
    // tooltip is also set on the field itself.
    auto* filterItem = new QWidget(this);
    filterItem->setObjectName("filterItem");
    filterItem->setToolTip(plainTooltip(L10n::Toolbar::filterHelp()));
    auto* filterRow = new QHBoxLayout(filterItem);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(4);
    auto* filterSymbol = new SymbolLabel(IconName::filter, 14, filterItem);
    filterRow->addWidget(filterSymbol);
    filter_ = new QLineEdit(filterItem);
    filter_->setObjectName("filterField");
    filter_->setPlaceholderText(qText(L10n::Toolbar::filterPlaceholder()));
    filter_->setFont(textFont(TextStyle::callout));
    // Unlike the address field, the filter keeps a fixed width whatever its placeholder needs.
    filter_->setFixedWidth(160);
    filter_->setToolTip(filterItem->toolTip());
    filterRow->addWidget(filter_);
    row->addWidget(filterItem);
    // As with the address field, only user edits reach the model, so programmatic setText calls in
    // follow() do not loop back.
    connect(filter_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setFilterText(text.toStdString()); });

    refresh_ = barButton(this, "refreshButton", L10n::Toolbar::refreshButton(),
                         L10n::Toolbar::refreshHelp());
    refresh_->setIcon(icon(IconName::refresh));
    connect(refresh_, &QToolButton::clicked, this, [this] { model_.refresh(); });
    row->addWidget(refresh_);

    // Any of these six model signals re-runs follow(). It recomputes every field and button from
    // the current model, so repeated or redundant signals only repeat the same work.
    for (const auto change :
         {&DelverModel::stateChanged, &DelverModel::addressTextChanged,
          &DelverModel::filterTextChanged, &DelverModel::selectedDeviceEntryChanged,
          &DelverModel::selectedDeviceIDChanged, &DelverModel::portTextChanged}) {
        connect(&model_, change, this, &Toolbar::follow);
    }
    // Brings the bar in line with the model before any signal has fired.
    follow();
}

bool Toolbar::addressInvalid() const {
    // An empty field is never flagged. Text counts as invalid only when the model derives no
    // targetEndpoint from it.
    return !model_.addressText().empty() && !model_.targetEndpoint().has_value();
}

bool Toolbar::selectedDeviceReady() const {
    // With no device selected the entry is null and the device counts as not ready.
    const DeviceEntry* device = model_.selectedDeviceEntry();
    return device != nullptr && device->status.kind == DeviceEntry::Status::Kind::ready;
}

void Toolbar::follow() {
    const bool running = model_.isRunning();
    const QString address = qText(model_.addressText());
    // The comparison avoids calling setText on the field the user is typing into, since setText
    // resets its cursor position and undo history.
    if (address_->text() != address) {
        address_->setText(address);
    }
    const QString filter = qText(model_.filterText());
    if (filter_->text() != filter) {
        filter_->setText(filter);
    }
    const bool invalid = addressInvalid();
    address_->setToolTip(plainTooltip(invalid ? L10n::Toolbar::invalidAddressHelp()
                                              : L10n::Toolbar::askAddressHelp()));
    // Invalid text gets the palette's red at 0.8 opacity, and valid text gets the theme colour at
    // 0.35. The filter field always gets the neutral style.
    setFieldStyle(*address_, invalid ? Theme::withOpacity(Theme::red(palette()), 0.8)
                                     : Theme::withOpacity(Theme::theme(), 0.35));
    setFieldStyle(*filter_, Theme::withOpacity(Theme::theme(), 0.35));
    // Ask needs both a running model and a parsed endpoint.
    ask_->setEnabled(running && model_.targetEndpoint().has_value());
    // Alarms and Refresh share one condition, while CSV depends only on there being filtered
    // objects, not on the run state.
    const bool ready = running && selectedDeviceReady();
    alarms_->setEnabled(ready);
    refresh_->setEnabled(ready);
    csv_->setEnabled(model_.hasFilteredObjects());
    // The popover stays open whatever the run state or the device's reading does; it closes by
    // a row's click, Escape, a click outside or on the button.
}

void Toolbar::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The address field's red has its own light and dark shade.
    if (event->type() == QEvent::PaletteChange) {
        follow();
    }
}

void Toolbar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Fills the whole rect with the window colour so the bar paints an opaque background.
    painter.fillRect(rect(), palette().color(QPalette::Window));
}

}  // namespace delver::ui
