// One card of the device list: name, address, reading status, and the selected card's controls.
#include "ui/DeviceCard.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nControl.h"
#include "localization/L10nDevices.h"
#include "protocol/BACnetNames.h"
#include "ui/ElidedLabel.h"
#include "ui/Icons.h"
#include "ui/TextStyles.h"
#include "ui/Theme.h"

namespace delver::ui {

namespace {

// Radius of the rounded outline drawn around the selected card.
constexpr double cornerRadius = 7;

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

// An empty name falls back to the localized default name, which is built from the instance number.
QString nameLine(const DeviceEntry& entry) {
    return qText(entry.name.empty() ? L10n::Devices::defaultName(entry.device.instance)
                                    : entry.name);
}

QString addressLine(const DeviceEntry& entry) {
    return QString::number(entry.device.instance) + QStringLiteral(" · ") +
           qText(entry.device.address.description());
}

// Vendor and model join the line only when non-empty, so the line ranges from "1 object" to "Acme
// · Box 9 · 2 objects".
QString readyLine(const DeviceEntry& entry) {
    QStringList parts;
    if (!entry.vendor.empty()) {
        parts << qText(entry.vendor);
    }
    if (!entry.model.empty()) {
        parts << qText(entry.model);
    }
    parts << qText(L10n::Devices::objectCount(static_cast<std::int64_t>(entry.objects.size())));
    return parts.join(QStringLiteral(" · "));
}

// Vendor and APDU with its segmentation; display escapes the result with plainTooltip before
// setting it.
std::string cardTooltip(const DiscoveredDevice& device) {
    return L10n::Devices::vendor(device.vendorID) + " · " +
           L10n::Devices::maxAPDU(device.maxAPDU,
                                  BACnetNames::segmentationName(device.segmentation));
}

}  // namespace

DeviceCard::DeviceCard(DelverModel& model, const DeviceEntry& entry, QWidget* parent)
    : QFrame(parent), model_(model), deviceID_(entry.id) {
    setObjectName("deviceCard");
    // The id is also stored as a dynamic property, so the card can be found by it through Qt's
    // property system.
    setProperty("deviceID", qText(entry.id));
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(nameLine(entry));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    // The text column takes the stretch, and the two buttons keep their own size at the right.
    row->addLayout(lines, 1);

    name_ = new QLabel(this);
    name_->setObjectName("deviceName");
    makePlain(*name_);
    name_->setFont(textFont(TextStyle::body, false, QFont::Medium));
    // An Ignored horizontal policy keeps a long name from widening the card; the label is clipped
    // instead.
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    lines->addWidget(name_);

    // Cut in the middle, so both the instance at the start and the port at the end stay visible.
    address_ = new ElidedLabel(Qt::ElideMiddle, this);
    address_->setObjectName("deviceAddress");
    address_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    address_->setFont(textFont(TextStyle::caption, true));
    lines->addWidget(address_);

    auto* statusRow = new QHBoxLayout;
    statusRow->setSpacing(5);
    spinner_ = new QProgressBar(this);
    spinner_->setObjectName("deviceSpinner");
    // A range of 0 to 0 makes Qt draw a busy indicator that needs no progress value.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedSize(24, 6);
    statusRow->addWidget(spinner_, 0, Qt::AlignVCenter);
    // The warning pixmap is set by applyColours, because its colour depends on the palette.
    failedIcon_ = new QLabel(this);
    failedIcon_->setObjectName("deviceFailedIcon");
    statusRow->addWidget(failedIcon_, 0, Qt::AlignTop);
    status_ = new QLabel(this);
    status_->setObjectName("deviceStatus");
    makePlain(*status_);
    status_->setFont(textFont(TextStyle::caption));
    // With an Ignored policy the wrapped failure text takes the width it is given instead of
    // demanding more.
    status_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    status_->setWordWrap(true);
    statusRow->addWidget(status_, 1);
    // Reading and ready are one line cut with an ellipsis; a failure wraps (status_).
    statusLine_ = new ElidedLabel(Qt::ElideRight, this);
    statusLine_->setObjectName("deviceStatusLine");
    statusLine_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    statusLine_->setFont(textFont(TextStyle::caption));
    statusRow->addWidget(statusLine_, 1);
    lines->addLayout(statusRow);

    readAgain_ = new QToolButton(this);
    readAgain_->setObjectName("readAgainButton");
    readAgain_->setAutoRaise(true);
    readAgain_->setToolTip(plainTooltip(L10n::Devices::readAgainHelp()));
    readAgain_->setAccessibleName(qText(L10n::Devices::readAgainButton()));
    // The handler reads the card's own id each time it runs, so the button always reads this
    // card's device.
    connect(readAgain_, &QToolButton::clicked, this, [this] { model_.readDevice(deviceID_); });
    row->addWidget(readAgain_, 0, Qt::AlignTop);

    menuButton_ = new QToolButton(this);
    menuButton_->setObjectName("deviceMenuButton");
    menuButton_->setAutoRaise(true);
    // InstantPopup opens the menu on any click, and the style sheet hides the drop-down arrow.
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setStyleSheet(
        QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    menuButton_->setToolTip(plainTooltip(L10n::Control::menuHelp()));
    menuButton_->setAccessibleName(qText(L10n::Control::title()));
    // buildMenu attaches the menu to menuButton_, so it must run after the button exists.
    buildMenu();
    row->addWidget(menuButton_, 0, Qt::AlignTop);

    // applyColours needs every label and button already built; it sets the icons and palettes once
    // before the first display.
    applyColours();
    // hasShown_ is still false here, so display fills every line whatever the entry holds.
    display(entry, false, false);
}

void DeviceCard::buildMenu() {
    menu_ = new QMenu(this);
    menu_->setObjectName("deviceMenu");
    menuButton_->setMenu(menu_);
    struct Item {
        std::string text;
        const char* name;
        bool restart;
        int argument;
    };
    // The argument is the number handed to the model call, with the same command listed under its
    // own name.
    const Item items[] = {
        {L10n::Control::enableCommunicationButton(), "enableCommunication", false, 0},
        {L10n::Control::disableCommunicationButton(), "disableCommunication", false, 1},
        {L10n::Control::disableInitiationButton(), "disableInitiation", false, 2},
        {L10n::Control::restartWarmButton(), "restartWarm", true, 1},
        {L10n::Control::restartColdButton(), "restartCold", true, 0},
    };
    for (const Item& item : items) {
        // The warm restart is the only restart item with argument 1, so the separator lands once,
        // between the communication items and the restarts.
        if (item.restart && item.argument == 1) {
            menu_->addSeparator();
        }
        QAction* action = menu_->addAction(qText(item.text));
        action->setObjectName(item.name);
        // The values are copied out of the loop's local table so the lambda keeps them after the
        // table is gone.
        const bool restart = item.restart;
        const int argument = item.argument;
        connect(action, &QAction::triggered, this, [this, restart, argument] {
            // The id is copied: the confirmation's event loop may remove this card.
            const std::string id = deviceID_;
            // The model reference is taken into a local before the call, for the same reason the
            // id is copied.
            DelverModel& model = model_;
            if (restart) {
                model.reinitialize(argument, id);
            } else {
                model.communicationControl(argument, id);
            }
        });
    }
}

void DeviceCard::display(const DeviceEntry& entry, bool selected, bool running) {
    // Each line is set again only when its inputs changed since the last call, so frequent
    // progress updates leave the name, address and tooltip alone. hasShown_ forces the first fill.
    if (!hasShown_ || entry.name != shown_.name ||
        entry.device.instance != shown_.device.instance) {
        name_->setText(nameLine(entry));
        setAccessibleName(name_->text());
    }
    if (!hasShown_ || !(entry.device == shown_.device)) {
        address_->setText(addressLine(entry));
        setToolTip(plainTooltip(cardTooltip(entry.device)));
    }
    // The ready line also depends on vendor, model and object count, so a change in any of them
    // refreshes the status as well.
    if (!hasShown_ || !(entry.status == shown_.status) || entry.vendor != shown_.vendor ||
        entry.model != shown_.model || entry.objects.size() != shown_.objects.size()) {
        showStatus(entry);
    }
    // Visibility is set on every call, because selection and running are not kept in shown_.
    const bool controls = selected && running;
    readAgain_->setVisible(controls);
    menuButton_->setVisible(controls);
    // A repaint is needed only when the highlight changes, since paintEvent draws it from
    // selected_.
    if (selected != selected_) {
        selected_ = selected;
        update();
    }
    // Only what the card compares is kept, not the objects themselves.
    shown_.id = entry.id;
    shown_.device = entry.device;
    shown_.name = entry.name;
    shown_.vendor = entry.vendor;
    shown_.model = entry.model;
    shown_.status = entry.status;
    shown_.objects.resize(entry.objects.size());
    hasShown_ = true;
}

void DeviceCard::showStatus(const DeviceEntry& entry) {
    const DeviceEntry::Status& status = entry.status;
    // failed_ is stored before applyColours runs, because applyColours chooses the status colour
    // from it.
    failed_ = status.isFailed();
    spinner_->setVisible(status.isReading());
    failedIcon_->setVisible(status.isFailed());
    status_->setVisible(status.isFailed());
    // The wrapping failure label and the one-line label are never visible together.
    statusLine_->setVisible(!status.isFailed());
    if (status.isReading()) {
        statusLine_->setText(
            qText(status.total <= 0 ? L10n::Devices::reading()
                                    : L10n::Devices::readingProgress(status.done, status.total)));
    } else if (status.isFailed()) {
        status_->setText(qText(status.message));
    } else {
        statusLine_->setText(readyLine(entry));
    }
    // A failure wraps onto a second line but never a third.
    status_->setMaximumHeight(2 * status_->fontMetrics().lineSpacing());
    // The status colour may have switched between orange and secondary, so the palettes are set
    // again.
    applyColours();
}

void DeviceCard::applyColours() {
    const QPalette& base = palette();
    // Both colours come from the card's current palette, so a light or dark palette changes them.
    const QColor secondary = Theme::secondaryText(base);
    const QColor orange = Theme::orange(base);
    QPalette secondaryPalette = base;
    secondaryPalette.setColor(QPalette::WindowText, secondary);
    address_->setPalette(secondaryPalette);
    spinner_->setPalette(secondaryPalette);
    QPalette statusPalette = base;
    // Only the failure label turns orange; the one-line status and the address stay in secondary
    // text.
    statusPalette.setColor(QPalette::WindowText, failed_ ? orange : secondary);
    status_->setPalette(statusPalette);
    statusLine_->setPalette(secondaryPalette);
    // The warning icon takes the height of the status font, so it lines up with the first line of
    // a failure.
    const int iconSize = status_->fontMetrics().height();
    failedIcon_->setPixmap(icon(IconName::warning, orange).pixmap(iconSize, iconSize));
    readAgain_->setIcon(icon(IconName::refresh));
    menuButton_->setIcon(icon(IconName::ellipsisCircle));
}

void DeviceCard::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Copied: the setter's handlers may rebuild the list this card is in.
        const std::string id = deviceID_;
        model_.setSelectedDeviceID(id);
    }
    // The base handler runs on every press, including ones made with other buttons.
    QFrame::mousePressEvent(event);
}

void DeviceCard::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (!selected_) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Insetting by half a pixel puts the one-pixel pen on pixel centres, so the outline stays
    // sharp and inside the card.
    const QRectF inside = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(inside, cornerRadius, cornerRadius);
    // The fill is the theme colour at 18 % and the outline at 50 %, drawn over the frame's own
    // painting.
    painter.fillPath(shape, Theme::withOpacity(Theme::theme(), 0.18));
    painter.setPen(QPen(Theme::withOpacity(Theme::theme(), 0.5), 1));
    painter.drawPath(shape);
}

void DeviceCard::changeEvent(QEvent* event) {
    QFrame::changeEvent(event);
    // Icons and label palettes are derived from the palette, so they are rebuilt whenever it
    // changes, for example when the system switches to dark.
    if (event->type() == QEvent::PaletteChange) {
        applyColours();
    }
}

}  // namespace delver::ui
