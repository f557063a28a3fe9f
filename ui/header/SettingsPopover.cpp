// The settings popover's form: requests, discovery range, device password and value refresh.
#include "ui/header/SettingsPopover.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nControl.h"
#include "localization/L10nHeader.h"
#include "localization/L10nSettings.h"
#include "ui/widgets/Popover.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/SymbolLabel.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

// A section: a titled group with its rows, and an optional caption under it.
struct Section {
    QGroupBox* box;
    QFormLayout* rows;
};

// Makes a group box with a form layout and appends it to `column`, which reparents it; fields in
// its rows grow to the form's full width.
Section addSection(QVBoxLayout& column, const std::string& title, const char* name) {
    auto* box = new QGroupBox(qText(title));
    box->setObjectName(name);
    auto* rows = new QFormLayout(box);
    rows->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    column.addWidget(box);
    return {box, rows};
}

QLabel* caption(const std::string& text, const char* name) {
    auto* label = new QLabel(qText(text));
    label->setObjectName(name);
    makePlain(*label);
    // Wraps so long notes fit the popover's fixed width.
    label->setWordWrap(true);
    label->setFont(textFont(TextStyle::caption));
    return label;
}

QComboBox* picker(const char* name) {
    auto* box = new QComboBox;
    box->setObjectName(name);
    return box;
}

// Selects the choice whose number is `value`; an unlisted value shows no choice.
void selectValue(QComboBox& box, std::int64_t value) {
    // findData gives -1 for an unlisted value, and index -1 leaves the picker showing no choice.
    const int index = box.findData(QVariant::fromValue<qint64>(value));
    if (box.currentIndex() != index) {
        // Keeps the picker's index-change signals quiet while it follows the model; the handlers
        // listen to activated, which only user picks emit.
        const QSignalBlocker blocker(&box);
        box.setCurrentIndex(index);
    }
}

// Compares before writing so a field the user is typing in keeps its cursor and undo history when
// its own edit comes back from the model.
void writeIfDifferent(QLineEdit& field, const std::string& text) {
    const QString shown = qText(text);
    if (field.text() != shown) {
        field.setText(shown);
    }
}

}  // namespace

SettingsPopover::SettingsPopover(DelverModel& model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName("settingsPopover");
    // A fixed width gives the captions a known wrap width; the popover's height follows the
    // content through fitPopoverOf.
    setFixedWidth(440);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 4, 10, 4);

    // Requests.
    const Section requests =
        addSection(*column, L10n::Settings::requestsSection(), "requestsSection");
    timeout_ = picker("timeoutPicker");
    for (const int ms : timeoutChoices) {
        // Each item carries its number as qint64, the type selectValue searches with; picking
        // "2000 ms" sends 2000 to setTimeoutMs.
        timeout_->addItem(qText(L10n::Settings::milliseconds(ms)), QVariant::fromValue<qint64>(ms));
    }
    retries_ = picker("retriesPicker");
    for (const int count : retryChoices) {
        retries_->addItem(QString::number(count), QVariant::fromValue<qint64>(count));
    }
    requests.rows->addRow(qText(L10n::Settings::responseTimeout()), timeout_);
    requests.rows->addRow(qText(L10n::Settings::retries()), retries_);
    // activated fires only on a user pick, so follow() selecting the model's value never writes it
    // back.
    connect(timeout_, &QComboBox::activated, this,
            [this](int index) { model_.setTimeoutMs(timeout_->itemData(index).toLongLong()); });
    connect(retries_, &QComboBox::activated, this,
            [this](int index) { model_.setRetries(retries_->itemData(index).toLongLong()); });

    // Discovery.
    const Section discovery =
        addSection(*column, L10n::Settings::discoverySection(), "discoverySection");
    limitRange_ = new QCheckBox(qText(L10n::Settings::limitRangeToggle()));
    limitRange_->setObjectName("limitRangeToggle");
    discovery.rows->addRow(limitRange_);
    // The two range fields live in their own widget so follow() can show or hide both with one
    // setVisible.
    rangeRows_ = new QWidget;
    rangeRows_->setObjectName("rangeRows");
    auto* rangeForm = new QFormLayout(rangeRows_);
    rangeForm->setContentsMargins(0, 0, 0, 0);
    // Both range fields share the same font, right alignment and width of 110.
    const auto rangeField = [](const char* name) {
        auto* field = new QLineEdit;
        field->setObjectName(name);
        field->setFont(textFont(TextStyle::body, true));
        field->setAlignment(Qt::AlignRight);
        field->setFixedWidth(110);
        return field;
    };
    rangeLow_ = rangeField("rangeLowField");
    rangeHigh_ = rangeField("rangeHighField");
    rangeForm->addRow(qText(L10n::Settings::rangeFrom()), rangeLow_);
    rangeForm->addRow(qText(L10n::Settings::rangeUpTo()), rangeHigh_);
    discovery.rows->addRow(rangeRows_);
    rangeNote_ = caption(L10n::Settings::limitRangeNote(), "rangeNote");
    discovery.rows->addRow(rangeNote_);
    // toggled also fires on setChecked, which is why follow() blocks the checkbox's signals while
    // setting it.
    connect(limitRange_, &QCheckBox::toggled, this, [this](bool on) { model_.setLimitRange(on); });
    connect(rangeLow_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setRangeLowText(text.toStdString()); });
    connect(rangeHigh_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setRangeHighText(text.toStdString()); });

    // Device management.
    const Section management = addSection(*column, L10n::Control::title(), "managementSection");
    password_ = new QLineEdit;
    password_->setObjectName("passwordField");
    password_->setEchoMode(QLineEdit::Password);
    password_->setPlaceholderText(qText(L10n::Control::noPasswordPrompt()));
    management.rows->addRow(qText(L10n::Control::password()), password_);
    auto* passwordNote = caption(L10n::Control::passwordNote(), "passwordNote");
    makeSecondary(*passwordNote);
    management.rows->addRow(passwordNote);
    connect(password_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setPassword(text.toStdString()); });

    // Values.
    const Section values = addSection(*column, L10n::Settings::valuesSection(), "valuesSection");
    refresh_ = picker("refreshPicker");
    for (const int seconds : refreshChoices) {
        // Zero means no refresh and gets the Off text; 5 becomes refreshEvery(5) with 5 as its
        // data.
        refresh_->addItem(qText(seconds == 0 ? L10n::Settings::refreshOff()
                                             : L10n::Settings::refreshEvery(seconds)),
                          QVariant::fromValue<qint64>(seconds));
    }
    values.rows->addRow(qText(L10n::Settings::refreshInterval()), refresh_);
    auto* refreshNote = caption(L10n::Settings::refreshNote(), "refreshNote");
    makeSecondary(*refreshNote);
    values.rows->addRow(refreshNote);
    connect(refresh_, &QComboBox::activated, this, [this](int index) {
        model_.setRefreshSeconds(refresh_->itemData(index).toLongLong());
    });

    // Each model value the form shows, plus the run state for the lock, leads to the same
    // follow(), which redraws the whole form; each write in it is skipped when nothing changed.
    for (const auto change : {&DelverModel::stateChanged, &DelverModel::timeoutMsChanged,
                              &DelverModel::retriesChanged, &DelverModel::limitRangeChanged,
                              &DelverModel::rangeLowTextChanged, &DelverModel::rangeHighTextChanged,
                              &DelverModel::passwordChanged, &DelverModel::refreshSecondsChanged}) {
        connect(&model_, change, this, &SettingsPopover::follow);
    }
    follow();
}

void SettingsPopover::follow() {
    const bool running = model_.isRunning();
    timeout_->setEnabled(!running);
    retries_->setEnabled(!running);
    // While running, the tooltip says why the request pickers are locked instead of describing
    // them.
    const QString requestTip = plainTooltip(running ? L10n::Header::stopToChangeHelp()
                                                    : L10n::Settings::responseTimeoutHelp());
    timeout_->setToolTip(requestTip);
    retries_->setToolTip(requestTip);
    // A model value that is not a choice, such as a timeout of 4000, leaves its picker blank.
    selectValue(*timeout_, model_.timeoutMs());
    selectValue(*retries_, model_.retries());
    selectValue(*refresh_, model_.refreshSeconds());

    // Checked and blocked so following the model does not emit toggled and write the same value
    // back.
    if (limitRange_->isChecked() != model_.limitRange()) {
        const QSignalBlocker blocker(limitRange_);
        limitRange_->setChecked(model_.limitRange());
    }
    // The fields are written even while hidden, so they already hold the model's text when the
    // range is turned on.
    rangeRows_->setVisible(model_.limitRange());
    writeIfDifferent(*rangeLow_, model_.rangeLowText());
    writeIfDifferent(*rangeHigh_, model_.rangeHighText());
    // Invalid only while the range is on and instanceRange() has no value; with the range off,
    // malformed text keeps the normal note.
    const bool invalidRange = model_.limitRange() && !model_.instanceRange().has_value();
    rangeNote_->setText(qText(invalidRange ? L10n::Settings::invalidRangeNote()
                                           : L10n::Settings::limitRangeNote()));
    // The note turns red while the range is invalid and uses the secondary text colour otherwise.
    followTextColour(*rangeNote_, invalidRange ? Theme::red : Theme::secondaryText);
    writeIfDifferent(*password_, model_.password());
    // Rows come and go and the note rewraps: the popover follows at once.
    fitPopoverOf(*this);
}

}  // namespace delver::ui
