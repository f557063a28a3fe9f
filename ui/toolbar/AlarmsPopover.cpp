// The alarms popover's content: the selected device's event summaries or in-alarm objects.
#include "ui/toolbar/AlarmsPopover.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nAlarms.h"
#include "localization/L10nDevices.h"
#include "protocol/BACnetNames.h"
#include "ui/widgets/Divider.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/InlineMarkdown.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// Fixed width of the whole view.
constexpr int popoverWidth = 440;
// Tallest the rows' scroll area grows before it scrolls.
constexpr int listMaxHeight = 360;
// Side of the bell icon, in the header and on each row.
constexpr int bellSide = 14;

// The orange bell, with a small filled badge at its top right while unacknowledged.
QPixmap bellPixmap(const QPalette& palette, bool badge, qreal ratio) {
    const QColor orange = Theme::orange(palette);
    QPixmap pixmap = icon(IconName::bell, orange).pixmap(QSize(bellSide, bellSide), ratio);
    if (badge) {
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(orange);
        // The badge is 14 × 0.42 = 5.88 across, so the circle spans x 8.12 to 14 and y 0 to 5.88,
        // sitting on the icon's top right corner.
        const qreal d = bellSide * 0.42;
        painter.drawEllipse(QRectF(bellSide - d, 0, d, d));
    }
    return pixmap;
}

}  // namespace

AlarmRow::AlarmRow(const EventRow& event, QWidget* parent)
    : QAbstractButton(parent), id_(event.id), badged_(event.unacknowledged.value_or(false)) {
    setObjectName("alarmRow");
    setCursor(Qt::PointingHandCursor);
    setToolTip(plainTooltip(L10n::Alarms::rowHelp()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 5, 8, 5);
    row->setSpacing(8);
    auto* bell = new QLabel(this);
    bell->setObjectName(badged_ ? "bellBadge" : "bell");
    bell->setPixmap(bellPixmap(palette(), badged_, devicePixelRatioF()));
    // The row's children let mouse events through, so a press anywhere on the row reaches the
    // button and clicks it.
    bell->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Top alignment keeps the bell beside the first line rather than centred between the two
    // lines.
    row->addWidget(bell, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(1);
    first_ = new ElidedLabel(Qt::ElideRight, this);
    first_->setObjectName("alarmFirstLine");
    first_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    first_->setFont(textFont(TextStyle::body));
    first_->setText(firstLineText(event));
    second_ = new ElidedLabel(Qt::ElideRight, this);
    second_->setObjectName("alarmSecondLine");
    second_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    second_->setFont(textFont(TextStyle::caption));
    second_->setText(secondLineText(event));
    followSecondaryText(*second_);
    for (QWidget* line : {static_cast<QWidget*>(first_), static_cast<QWidget*>(second_)}) {
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        lines->addWidget(line);
    }
    row->addLayout(lines, 1);
}

QString AlarmRow::firstLineText(const EventRow& event) {
    // The first line is the object's short identifier, followed by " · name" only when the event
    // has a name.
    QString text = qText(BACnetNames::shortText(event.id));
    if (!event.name.empty()) {
        text += QStringLiteral(" \u00B7 ") + shownText(event.name);
    }
    return text;
}

QString AlarmRow::secondLineText(const EventRow& event) {
    QStringList parts;
    // The state and the time since are added only when not empty; e.g. state "S", no time,
    // unacknowledged true gives "S · " followed by the unacknowledged text.
    for (const std::string& part : {event.state, event.since}) {
        if (!part.empty()) {
            parts << qText(part);
        }
    }
    // The acknowledgment part appears only when the event says which way it is; an unknown value
    // adds nothing.
    if (event.unacknowledged) {
        parts << qText(*event.unacknowledged ? L10n::Alarms::unacknowledged()
                                             : L10n::Alarms::acknowledged());
    }
    return parts.join(QStringLiteral(" \u00B7 "));
}

QString AlarmRow::firstLine() const {
    return first_->text();
}

QSize AlarmRow::sizeHint() const {
    // The row's preferred size is that of its bell and two lines with their margins.
    return layout()->sizeHint();
}

void AlarmRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // The rounded background is painted at twice the opacity while the button is held down; the
    // children paint over it.
    painter.setBrush(Theme::withOpacity(Theme::theme(), isDown() ? 0.16 : 0.08));
    painter.drawRoundedRect(QRectF(rect()), 6, 6);
}

AlarmsView::AlarmsView(DelverModel& model, std::function<void()> dismiss, QWidget* parent)
    : QWidget(parent), model_(model), dismiss_(std::move(dismiss)) {
    setObjectName("alarmsView");
    setFixedWidth(popoverWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* headerBox = new QWidget(this);
    auto* headerRow = new QHBoxLayout(headerBox);
    headerRow->setContentsMargins(12, 12, 12, 12);
    auto* bell = new QLabel(headerBox);
    bell->setPixmap(icon(IconName::bell).pixmap(QSize(bellSide, bellSide), devicePixelRatioF()));
    headerRow->addWidget(bell);
    header_ = new QLabel(headerBox);
    header_->setObjectName("alarmsHeader");
    makePlain(*header_);
    header_->setFont(textFont(TextStyle::callout, false, QFont::Medium));
    headerRow->addWidget(header_);
    headerRow->addStretch(1);
    spinner_ = new QProgressBar(headerBox);
    spinner_->setObjectName("alarmsSpinner");
    // A range of 0 to 0 makes the bar a busy indicator with no value.
    spinner_->setRange(0, 0);
    spinner_->setTextVisible(false);
    spinner_->setFixedWidth(60);
    headerRow->addWidget(spinner_);
    readAgain_ = new QToolButton(headerBox);
    readAgain_->setObjectName("alarmsReadAgain");
    readAgain_->setAutoRaise(true);
    readAgain_->setIcon(icon(IconName::refresh));
    readAgain_->setToolTip(plainTooltip(L10n::Devices::readAgainButton()));
    readAgain_->setAccessibleName(qText(L10n::Devices::readAgainButton()));
    // Reading again only asks the model; the view changes when the model's signals below arrive.
    connect(readAgain_, &QToolButton::clicked, this, [this] { model_.loadEvents(); });
    headerRow->addWidget(readAgain_);
    column->addWidget(headerBox);

    column->addWidget(divider(this));

    // The note is shown only while the model says the events come from flags; it takes no text
    // interaction.
    note_ = new QLabel(inlineMarkdownHtml(qText(L10n::Alarms::fallbackNote())), this);
    note_->setObjectName("alarmsFallbackNote");
    note_->setTextFormat(Qt::RichText);
    note_->setTextInteractionFlags(Qt::NoTextInteraction);
    note_->setWordWrap(true);
    note_->setFont(textFont(TextStyle::caption));
    note_->setContentsMargins(12, 8, 12, 0);
    followSecondaryText(*note_);
    column->addWidget(note_);

    empty_ = new QLabel(qText(L10n::Alarms::noAlarms()), this);
    empty_->setObjectName("alarmsEmpty");
    makePlain(*empty_);
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setContentsMargins(24, 24, 24, 24);
    followSecondaryText(*empty_);
    column->addWidget(empty_);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("alarmsList");
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    column->addWidget(scroll_);

    // Only a change in the events rebuilds the rows; loading, source and state changes just
    // refresh the header and what is visible.
    connect(&model_, &DelverModel::eventsChanged, this, &AlarmsView::rebuildRows);
    connect(&model_, &DelverModel::eventsLoadingChanged, this, &AlarmsView::follow);
    connect(&model_, &DelverModel::eventsFromFlagsChanged, this, &AlarmsView::follow);
    connect(&model_, &DelverModel::stateChanged, this, &AlarmsView::follow);
    // rebuildRows ends in follow, so this one call sets up both rows and header.
    rebuildRows();
}

QString AlarmsView::headerText() const {
    return header_->text();
}

QList<AlarmRow*> AlarmsView::rows() const {
    return rowsBox_ ? rowsBox_->findChildren<AlarmRow*>() : QList<AlarmRow*>{};
}

void AlarmsView::follow() {
    const bool loading = model_.eventsLoading();
    const auto& events = model_.events();
    header_->setText(
        qText(loading ? L10n::Devices::reading()
                      : L10n::Alarms::eventCount(static_cast<std::int64_t>(events.size()))));
    spinner_->setVisible(loading);
    // Reading again is offered only while no read is going on and the model is running.
    readAgain_->setEnabled(!loading && model_.state() == DelverState::running);
    note_->setVisible(model_.eventsFromFlags());
    // While a read is going on, the list stays in place of the no-alarms message even with no
    // events.
    const bool empty = events.empty() && !loading;
    empty_->setVisible(empty);
    scroll_->setVisible(!empty);
    // As high as the rows need, up to the limit; then it scrolls.
    const int content = rowsBox_ ? rowsBox_->sizeHint().height() : 0;
    // E.g. rows needing 500 get 360 and scroll; rows needing 120 get exactly 120.
    scroll_->setFixedHeight(std::min(content, listMaxHeight));
    // Called last, once every visibility and height is set.
    fitPopoverOf(*this);
}

void AlarmsView::rebuildRows() {
    // A fresh container each time; rowsBox_ points at it before setWidget so rows() and follow()
    // see the new rows.
    rowsBox_ = new QWidget;
    rowsBox_->setObjectName("alarmsRows");
    auto* stack = new QVBoxLayout(rowsBox_);
    stack->setContentsMargins(8, 8, 8, 8);
    stack->setSpacing(2);
    for (const EventRow& event : model_.events()) {
        auto* row = new AlarmRow(event, rowsBox_);
        const ObjectID id = event.id;
        // The id is captured by value, so a click does not depend on the model's events list still
        // holding that event.
        connect(row, &AlarmRow::clicked, this, [this, id] { rowClicked(id); });
        stack->addWidget(row);
    }
    // The stretch keeps the rows packed at the top.
    stack->addStretch(1);
    scroll_->setWidget(rowsBox_);  // deletes the previous rows
    follow();
}

void AlarmsView::rowClicked(ObjectID id) {
    model_.setFilterText("");
    model_.setSelectedObjectID(id);
    if (dismiss_) {
        // Closing the popover deletes this view, so it happens after the click has returned.
        QObject* context = parentWidget() ? static_cast<QObject*>(parentWidget()) : &model_;
        QTimer::singleShot(0, context, dismiss_);
    }
}

}  // namespace delver::ui
