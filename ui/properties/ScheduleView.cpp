// The schedule tab of the property pane: the selected schedule's weekly switching times.
#include "ui/properties/ScheduleView.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nSchedule.h"
#include "protocol/ValueFormatter.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/InlineMarkdown.h"
#include "ui/widgets/PaneHint.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// The label is created with its text, made plain by makePlain, and given the requested font.
QLabel* plainLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    makePlain(*label);
    label->setFont(font);
    return label;
}

// The inner widget sits alone in one grid cell aligned to the centre, so it keeps its size hint in
// the middle of the page.
QWidget* centred(QWidget* inner, QWidget* parent) {
    auto* page = new QWidget(parent);
    auto* layout = new QGridLayout(page);
    layout->addWidget(inner, 0, 0, Qt::AlignCenter);
    return page;
}

}  // namespace

// The stack's pages are, in order, the scroll area, the loading page and the hint page; content()
// tells them apart by widget, not by index.
ScheduleView::ScheduleView(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("scheduleView");
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName("scheduleScroll");
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    stack_->addWidget(scroll_);

    auto* spinner = new QProgressBar(this);
    spinner->setObjectName("scheduleProgress");
    // A range of 0 to 0 makes the progress bar a busy indicator with no value.
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumWidth(120);
    loading_ = centred(spinner, this);
    stack_->addWidget(loading_);

    hint_ = new PaneHint(IconName::calendar, qText(L10n::Schedule::noWeeklySchedule()), this);
    hint_->setObjectName("scheduleHint");
    hintPage_ = centred(hint_, this);
    stack_->addWidget(hintPage_);

    connect(&model_, &DelverModel::propertiesChanged, this, &ScheduleView::follow);
    connect(&model_, &DelverModel::propertiesLoadingChanged, this, &ScheduleView::follow);
    connect(&model_, &DelverModel::selectedObjectIDChanged, this, &ScheduleView::follow);
    // The initial call picks the page for the model's current state before any signal arrives.
    follow();
}

ScheduleView::Content ScheduleView::content() const {
    if (stack_->currentWidget() == scroll_) {
        return Content::schedule;
    }
    return stack_->currentWidget() == loading_ ? Content::loading : Content::hint;
}

// All three signals lead here. The week is rebuilt only when the schedule differs from the copy
// kept in shown_, so an unchanged reread only reselects the page.
void ScheduleView::follow() {
    const auto days = model_.weeklySchedule();
    if (days) {
        if (!shown_ || *shown_ != *days) {
            rebuildWeek(*days);
            shown_ = days;
        }
        stack_->setCurrentWidget(scroll_);
    } else {
        // With no schedule, the loading page shows while properties are being read, and the hint
        // page otherwise.
        stack_->setCurrentWidget(model_.propertiesLoading() ? loading_ : hintPage_);
    }
}

void ScheduleView::rebuildWeek(const std::vector<ScheduleEntry::Day>& days) {
    // A new week widget is built from scratch each time; week_ is pointed at it before setWidget
    // replaces the old one.
    week_ = new QWidget;
    week_->setObjectName("scheduleWeek");
    auto* column = new QVBoxLayout(week_);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    const QFont mono = textFont(TextStyle::body, true);
    for (std::size_t index = 0; index < days.size(); ++index) {
        auto* block = new QWidget(week_);
        // The day blocks and their labels carry object names that dayTexts looks up, so renaming
        // them breaks that reader.
        block->setObjectName(QString("scheduleDay%1").arg(index));
        auto* lines = new QVBoxLayout(block);
        lines->setContentsMargins(0, 0, 0, 0);
        lines->setSpacing(3);
        // The loop index is the weekday number, so days[0] is labelled as the first weekday.
        auto* name = plainLabel(qText(L10n::Schedule::weekday(static_cast<std::int64_t>(index))),
                                textFont(TextStyle::callout, false, QFont::DemiBold), block);
        name->setObjectName("dayName");
        followTextColour(*name, Theme::themeForeground);
        lines->addWidget(name);
        // An empty day gets a single "no switching times" label instead of rows.
        if (days[index].empty()) {
            auto* none = plainLabel(qText(L10n::Schedule::noSwitchingTimes()),
                                    textFont(TextStyle::body), block);
            none->setObjectName("noSwitchingTimes");
            followSecondaryText(*none);
            lines->addWidget(none);
        }
        for (const ScheduleEntry& entry : days[index]) {
            auto* row = new QWidget(block);
            row->setObjectName("entryRow");
            auto* parts = new QHBoxLayout(row);
            parts->setContentsMargins(0, 0, 0, 0);
            parts->setSpacing(10);
            auto* time = plainLabel(qText(entry.time.description()), mono, row);
            time->setObjectName("entryTime");
            followSecondaryText(*time);
            auto* arrow = plainLabel(QStringLiteral("\u2192"), textFont(TextStyle::caption), row);
            arrow->setObjectName("entryArrow");
            // The arrow follows the palette at 60% of the secondary text colour.
            followTextColour(*arrow, [](const QPalette& palette) {
                return Theme::withOpacity(Theme::secondaryText(palette), 0.6);
            });
            auto* value = plainLabel(shownText(ValueFormatter::text(entry.value)), mono, row);
            value->setObjectName("entryValue");
            parts->addWidget(time);
            parts->addWidget(arrow);
            parts->addWidget(value);
            parts->addStretch(1);
            lines->addWidget(row);
        }
        column->addWidget(block);
    }
    auto* note = new QLabel(inlineMarkdownHtml(qText(L10n::Schedule::weeklyScheduleNote())), week_);
    note->setObjectName("scheduleNote");
    note->setTextFormat(Qt::RichText);
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    note->setWordWrap(true);
    note->setFont(textFont(TextStyle::caption));
    note->setContentsMargins(0, 4, 0, 0);
    followSecondaryText(*note);
    column->addWidget(note);
    column->addStretch(1);
    scroll_->setWidget(week_);  // deletes the previous week
}

// The result is empty unless the schedule page is showing. Reading stops at the first missing day
// block, so the result has at most 7 lists.
std::vector<QStringList> ScheduleView::dayTexts() const {
    std::vector<QStringList> result;
    if (content() != Content::schedule) {
        return result;
    }
    for (int index = 0; index < 7; ++index) {
        auto* block = week_->findChild<QWidget*>(QString("scheduleDay%1").arg(index));
        if (block == nullptr) {
            break;
        }
        // Every block has a dayName label, so its text always comes first.
        QStringList texts{block->findChild<QLabel*>("dayName")->text()};
        if (auto* none = block->findChild<QLabel*>("noSwitchingTimes")) {
            texts << none->text();
        }
        for (QWidget* row : block->findChildren<QWidget*>("entryRow")) {
            // Time and value are joined with the same arrow that the row shows between them.
            texts << row->findChild<QLabel*>("entryTime")->text() + " \u2192 " +
                         row->findChild<QLabel*>("entryValue")->text();
        }
        result.push_back(texts);
    }
    return result;
}

}  // namespace delver::ui
