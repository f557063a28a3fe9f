// The bar under the property list: a value, a priority, and the Write and Release buttons.
#include "ui/properties/WriteBar.h"
#include "ui/widgets/ShortcutNames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "app/DelverModel.h"
#include "localization/L10nProperties.h"
#include "protocol/BACnetNames.h"
#include "ui/widgets/FieldStyle.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"
#include "ui/widgets/ThemedButton.h"
#include "ui/widgets/ThemedPickerBox.h"

namespace delver::ui {

namespace {

// The value field's padding above and below (7 at the sides, as every field of the bars).
constexpr int valuePadding = 4;

}  // namespace

// Builds the caption, the value field and the priority row with the two buttons, connects each
// control to the model, then runs follow() once so that the controls start out matching the
// model's state rather than waiting for its first signal.
WriteBar::WriteBar(DelverModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setObjectName("writeBar");
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->setSpacing(6);

    caption_ = new QLabel(this);
    caption_->setObjectName("writeCaption");
    makePlain(*caption_);
    caption_->setFont(textFont(TextStyle::caption));
    // With an Ignored horizontal policy, the caption's text width does not set the bar's width, so
    // a long property name is clipped instead of widening the pane.
    caption_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    followSecondaryText(*caption_);
    rows->addWidget(caption_);

    value_ = new QLineEdit(this);
    value_->setObjectName("writeValue");
    value_->setPlaceholderText(qText(L10n::Properties::newValuePlaceholder()));
    value_->setFont(textFont(TextStyle::body, true));
    setFieldStyle(*value_, Theme::withOpacity(Theme::theme(), 0.35), valuePadding);
    rows->addWidget(value_);

    auto* controls = new QHBoxLayout;
    controls->setSpacing(6);
    auto* priorityLabel = new QLabel(qText(L10n::Properties::priority()), this);
    priorityLabel->setObjectName("writePriorityLabel");
    makePlain(*priorityLabel);
    followSecondaryText(*priorityLabel);
    controls->addWidget(priorityLabel);
    priority_ = new ThemedPickerBox(this);
    priority_->setObjectName("writePriority");
    priority_->setAccessibleName(qText(L10n::Properties::priority()));
    // The item data is the priority itself: 0 stands for no priority and 1 to 16 carry their
    // level, which is what follow() looks up with findData and what activated hands to
    // setWritePriority.
    priority_->addItem(qText(L10n::Properties::noPriority()), 0);
    for (int level = 1; level <= 16; ++level) {
        priority_->addItem(QString::number(level), level);
    }
    priority_->setFont(textFont(TextStyle::callout));
    priority_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    priority_->setToolTip(plainTooltip(L10n::Properties::priorityHelp()));
    controls->addWidget(priority_);
    controls->addStretch(1);
    controls->addSpacing(4);
    release_ = barButton(this, "releaseButton", L10n::Properties::releaseButton(),
                         L10n::Properties::releaseHelp());
    controls->addWidget(release_);
    write_ = barButton(this, "writeButton", L10n::Properties::writeButton(),
                       L10n::Properties::writeHelp());
    controls->addWidget(write_);
    rows->addLayout(controls);

    // textEdited fires only for the user's edits, not for the setText in follow(), so echoing the
    // model's text back into the field never loops.
    connect(value_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setWriteText(text.toStdString()); });
    // Return leaves the text to the model, whose parser decides: a character string takes even
    // a blank one. The field is disabled unless the model can write.
    connect(value_, &QLineEdit::returnPressed, this, [this] {
        if (model_.canWrite()) {
            model_.write(false);
        }
    });
    // activated, unlike currentIndexChanged, fires only on the user's choice, so follow()'s
    // setCurrentIndex does not write the priority back.
    connect(priority_, &ThemedPickerBox::activated, this,
            [this](int index) { model_.setWritePriority(priority_->itemData(index).toInt()); });
    connect(write_, &ThemedButton::clicked, this, [this] {
        // The condition is checked again at click time because the button's enabled state is only
        // as fresh as the last follow().
        if (canWriteText()) {
            model_.write(false);
        }
    });
    connect(release_, &ThemedButton::clicked, this, [this] {
        if (model_.canWrite() && model_.writePriority() != 0) {
            // write(true) is the Release path; it needs a chosen priority, since priority 0 is
            // never released.
            model_.write(true);
        }
    });
    // Each of these signals can change the caption, the text, the priority or whether writing is
    // possible, and each one reruns the whole of follow().
    for (auto signal : {&DelverModel::stateChanged, &DelverModel::selectedObjectIDChanged,
                        &DelverModel::selectedPropertyIDChanged, &DelverModel::propertiesChanged,
                        &DelverModel::writeTextChanged, &DelverModel::writePriorityChanged}) {
        connect(&model_, signal, this, &WriteBar::follow);
    }
    follow();
}

bool WriteBar::canWriteText() const {
    // Write's click handler and follow()'s enabling of the Write button both use this test, so the
    // button is never enabled for a write that its click would refuse.
    return model_.canWrite() && hasValueText(model_.writeText());
}

void WriteBar::follow() {
    const auto row = model_.selectedProperty();
    caption_->setText(qText(L10n::Properties::writeTo(row ? BACnetNames::propertyName(row->id)
                                                          : std::string("\u2026"))));
    const QString text = qText(model_.writeText());
    // setText clears the selection and the undo history and moves the cursor. Because the model
    // echoes each edit, the two texts match after typing and the field is left as it is.
    if (value_->text() != text) {
        value_->setText(text);
    }
    const int chosen = priority_->findData(static_cast<int>(model_.writePriority()));
    // A priority with no item (findData gives -1) falls back to index 0, the no-priority item. For
    // example, a priority of 5 selects index 5 and a priority of 0 selects index 0.
    priority_->setCurrentIndex(chosen >= 0 ? chosen : 0);
    const bool canWrite = model_.canWrite();
    value_->setEnabled(canWrite);
    write_->setEnabled(canWriteText());
    release_->setEnabled(canWrite && model_.writePriority() != 0);
    // An empty tooltip while running removes the start-first hint.
    setToolTip(model_.isRunning()
                   ? QString()
                   : plainTooltip(withShortcutNames(L10n::Properties::startFirstHelp())));
}

}  // namespace delver::ui
