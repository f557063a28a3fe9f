// The header bar's UDP port: a compact field with the sixteen BACnet ports and the other notation.
#include "ui/header/PortField.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include "app/DelverModel.h"
#include "localization/L10nHeader.h"
#include "protocol/BACnetPort.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

// Builds the rounded box (line edit plus menu button) and the notation label beside it, wires both
// inputs to the model and ends with follow(), so the first paint already shows the model's text
// and run state.
PortField::PortField(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("portField");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    box_ = new QWidget(this);
    box_->setObjectName("portFieldBox");
    // The box has no drawing of its own; filtering its events lets eventFilter paint the rounded
    // fill and border before the box's children draw over it.
    box_->installEventFilter(this);
    auto* inner = new QHBoxLayout(box_);
    inner->setContentsMargins(7, 3, 4, 3);
    inner->setSpacing(4);

    field_ = new QLineEdit(box_);
    field_->setObjectName("portText");
    field_->setFrame(false);
    field_->setPlaceholderText(QStringLiteral("BAC0"));
    field_->setFont(textFont(TextStyle::body, true));
    // A fixed width keeps the header from reflowing as the typed text grows or shrinks.
    field_->setFixedWidth(52);
    field_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Transparent so the translucent fill that eventFilter paints on the box shows through the
    // text.
    field_->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    inner->addWidget(field_);

    menuButton_ = new QToolButton(box_);
    menuButton_->setObjectName("portMenuButton");
    menuButton_->setAutoRaise(true);
    menuButton_->setPopupMode(QToolButton::InstantPopup);
    menuButton_->setIcon(icon(IconName::chevronUpDown));
    menuButton_->setIconSize(QSize(12, 12));
    // Hides the arrow Qt adds to a button with a menu; the chevron icon stands in for it.
    menuButton_->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
    menuButton_->setAccessibleName(QString::fromStdString(L10n::Header::udpPort()));
    menu_ = new QMenu(menuButton_);
    menu_->setObjectName("portMenu");
    // Both bounds are inclusive, so the menu gets one entry per port from range.first through
    // range.last; name() is dereferenced without a check, so every port in the range must have a
    // name.
    for (int port = BACnetPort::range.first; port <= BACnetPort::range.last; ++port) {
        const QString name =
            QString::fromStdString(*BACnetPort::name(static_cast<std::uint16_t>(port)));
        QAction* choice =
            menu_->addAction(name + QStringLiteral("  \u00B7  ") + QString::number(port));
        // A choice writes the name, not the number, so the field then shows the name and the
        // notation label the decimal; the field itself changes only through portTextChanged and
        // follow().
        connect(choice, &QAction::triggered, this,
                [this, name] { model_.setPortText(name.toStdString()); });
    }
    menuButton_->setMenu(menu_);
    inner->addWidget(menuButton_);
    row->addWidget(box_);

    notation_ = new QLabel(this);
    notation_->setObjectName("portNotation");
    makePlain(*notation_);
    notation_->setFont(textFont(TextStyle::callout, true));
    makeSecondary(*notation_);
    row->addWidget(notation_);

    // textEdited fires only on user edits, not on setText in follow(), so writing the model's text
    // back into the field does not loop.
    connect(field_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setPortText(text.toStdString()); });
    connect(&model_, &DelverModel::portTextChanged, this, &PortField::follow);
    // The run state decides the lock, the fill and the tooltip, so it also triggers follow().
    connect(&model_, &DelverModel::stateChanged, this, &PortField::follow);
    follow();
}

bool PortField::isLocked() const {
    return model_.isRunning();
}

bool PortField::showsInvalid() const {
    // A locked field never shows red, even when its text does not parse.
    return !isLocked() && !BACnetPort::parse(model_.portText()).has_value();
}

void PortField::follow() {
    const QString text = QString::fromStdString(model_.portText());
    // Compare first: setText while the user types would move the cursor to the end and clear the
    // undo history.
    if (field_->text() != text) {
        field_->setText(text);
    }
    const bool locked = isLocked();
    field_->setEnabled(!locked);
    menuButton_->setEnabled(!locked);
    // alternateText has a value only when the text has another notation; otherwise the label is
    // cleared and hidden so it takes no room in the row.
    if (const auto other = BACnetPort::alternateText(model_.portText())) {
        notation_->setText(QString::fromStdString(*other));
        notation_->show();
    } else {
        notation_->clear();
        notation_->hide();
    }

    // The lock wins over invalidity: while running, unparsable text still gets the stop-to-change
    // help, matching showsInvalid().
    const std::string tip = locked ? L10n::Header::stopToChangeHelp()
                            : !BACnetPort::parse(model_.portText())
                                ? L10n::Header::invalidPortHelp()
                                : L10n::Header::portHelp();
    box_->setToolTip(plainTooltip(tip));
    // The same tooltip on all three parts, so hovering anywhere on the box shows it.
    field_->setToolTip(box_->toolTip());
    menuButton_->setToolTip(box_->toolTip());
    // Repaints the box so its fill and border follow the new lock and validity.
    box_->update();
}

bool PortField::eventFilter(QObject* watched, QEvent* event) {
    // Returns false after drawing so the box still handles its paint event in the usual way.
    if (watched == box_ && event->type() == QEvent::Paint) {
        QPainter painter(box_);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the 1-pixel pen on pixel centres, keeping the border sharp and
        // inside the box.
        const QRectF outline = QRectF(box_->rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(outline, 6.0, 6.0);
        const QColor white(255, 255, 255);
        painter.fillPath(shape, Theme::withOpacity(white, isLocked() ? 0.08 : 0.18));
        const QColor border = showsInvalid() ? Theme::withOpacity(Theme::red(palette()), 0.8)
                                             : Theme::withOpacity(white, 0.25);
        painter.setPen(QPen(border, 1.0));
        painter.drawPath(shape);
        return false;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace delver::ui
