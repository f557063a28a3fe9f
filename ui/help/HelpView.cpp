// The help window's content: a searchable list of the topics beside the selected topic.
#include "ui/help/HelpView.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QVBoxLayout>

#include "localization/L10nHelp.h"
#include "ui/help/HelpSearch.h"
#include "ui/help/HelpSymbols.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"

namespace delver::ui {

// The first topic is selected from the start and an empty list leaves no selection; nothing is
// emitted here, since no one can be connected yet.
HelpViewState::HelpViewState(const std::vector<HelpTopic>& topics, QObject* parent)
    : QObject(parent) {
    if (!topics.empty()) {
        selection_ = topics.front().id;
    }
}

// Emits only on a real change, so the list echoing a selection that came from the state ends here.
void HelpViewState::setSelection(std::optional<std::string> id) {
    if (id != selection_) {
        selection_ = std::move(id);
        emit selectionChanged();
    }
}

// The same text returns at once; this ends the round trip when the searchTextChanged handler
// writes the text back into the field. searchTextChanged comes first so the list is refilled for
// the new text before selectionChanged marks its items; selectionAfterSearch gets the old
// selection and the new text.
void HelpViewState::setSearchText(const QString& text, const std::vector<HelpTopic>& topics) {
    if (text == searchText_) {
        return;
    }
    searchText_ = text;
    emit searchTextChanged();
    setSelection(selectionAfterSearch(topics, selection_, searchText_));
}

// state_ is built from topics_ after the move, which holds because topics_ is declared before
// state_ in the class.
HelpView::HelpView(std::vector<HelpTopic> topics, HelpScreenshotLookup screenshots,
                   Language language, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), topics_(std::move(topics)), state_(topics_) {
    setObjectName(QStringLiteral("helpView"));
    setChildrenCollapsible(false);

    auto* sidebar = new QWidget(this);
    sidebar->setObjectName(QStringLiteral("helpSidebar"));
    sidebar->setMinimumWidth(190);
    auto* sidebarLayout = new QVBoxLayout(sidebar);
    sidebarLayout->setContentsMargins(8, 8, 0, 8);
    search_ = new QLineEdit(sidebar);
    search_->setObjectName(QStringLiteral("helpSearchField"));
    search_->setPlaceholderText(qText(L10n::Help::searchPrompt()));
    search_->setClearButtonEnabled(true);
    search_->addAction(icon(IconName::magnifier), QLineEdit::LeadingPosition);
    // Escape clears a search before it may close the window.
    search_->installEventFilter(this);
    list_ = new QListWidget(sidebar);
    list_->setObjectName(QStringLiteral("helpTopicList"));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setFrameShape(QFrame::NoFrame);
    // A long title wraps onto a second line rather than being cut, whatever the sidebar's width.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    list_->setResizeMode(QListView::Adjust);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list's resize events go to eventFilter, so the empty note keeps covering the list.
    list_->installEventFilter(this);
    // A child of the list laid over it, not a row in the sidebar's layout; placeEmptyNote sizes
    // it.
    emptyNote_ = new QLabel(qText(L10n::Help::noTopicsFound()), list_);
    emptyNote_->setObjectName(QStringLiteral("helpNoTopics"));
    makePlain(*emptyNote_);
    emptyNote_->setAlignment(Qt::AlignCenter);
    followSecondaryText(*emptyNote_);
    emptyNote_->hide();
    sidebarLayout->addWidget(search_);
    sidebarLayout->addWidget(list_);

    detail_ = new HelpTopicView(std::move(screenshots), language, this);
    addWidget(sidebar);
    addWidget(detail_);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);
    setSizes({210, 690});

    connect(search_, &QLineEdit::textChanged, this,
            [this](const QString& text) { state_.setSearchText(text, topics_); });
    connect(&state_, &HelpViewState::searchTextChanged, this, [this] {
        // The field is written only when the text came from elsewhere, such as a caller using
        // state(); typed text already matches.
        if (search_->text() != state_.searchText()) {
            search_->setText(state_.searchText());
        }
        refillList();
    });
    connect(&state_, &HelpViewState::selectionChanged, this, &HelpView::showSelection);
    // Fires for the view's own clear and setSelected calls too; filling_ stops those from
    // resetting the state's selection.
    connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
        if (filling_) {
            return;
        }
        const QList<QListWidgetItem*> chosen = list_->selectedItems();
        // No selected item gives no selection; otherwise the topic id kept under Qt::UserRole.
        state_.setSelection(chosen.isEmpty()
                                ? std::nullopt
                                : std::optional<std::string>(
                                      chosen.front()->data(Qt::UserRole).toString().toStdString()));
    });

    // refillList marks the selected row, but only showSelection sets the current item and draws
    // the detail.
    refillList();
    showSelection();
}

// The ids come from each row's Qt::UserRole data, in row order.
std::vector<std::string> HelpView::listedIds() const {
    std::vector<std::string> ids;
    for (int row = 0; row < list_->count(); ++row) {
        ids.push_back(list_->item(row)->data(Qt::UserRole).toString().toStdString());
    }
    return ids;
}

void HelpView::refillList() {
    // clear() and setSelected emit itemSelectionChanged; filling_ keeps the list handler from
    // turning them into a cleared or changed selection.
    filling_ = true;
    list_->clear();
    // The filter yields indexes into topics_. A selected topic that the filter drops keeps its
    // selection in the state; no row shows it.
    for (std::size_t index : filteredHelpTopics(topics_, state_.searchText())) {
        const HelpTopic& topic = topics_[index];
        auto* item =
            new QListWidgetItem(icon(helpTopicIconName(topic.symbol)), qText(topic.title), list_);
        item->setData(Qt::UserRole, qText(topic.id));
        item->setToolTip(plainTooltip(topic.title));
        if (state_.selection() == topic.id) {
            item->setSelected(true);
        }
    }
    filling_ = false;
    // The note shows only when the filter left no rows.
    emptyNote_->setVisible(list_->count() == 0);
    placeEmptyNote();
}

void HelpView::showSelection() {
    filling_ = true;
    for (int row = 0; row < list_->count(); ++row) {
        QListWidgetItem* item = list_->item(row);
        const bool selected =
            state_.selection() == item->data(Qt::UserRole).toString().toStdString();
        item->setSelected(selected);
        if (selected) {
            // NoUpdate moves the current item, which keyboard navigation starts from, without
            // touching the selection just set.
            list_->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    }
    filling_ = false;
    std::optional<HelpTopic> shown;
    // The topic is looked up among all topics, not only the listed ones; with duplicate ids the
    // last one wins.
    for (const HelpTopic& topic : topics_) {
        if (state_.selection() == topic.id) {
            shown = topic;
        }
    }
    // The detail is rebuilt only for a new id, or to clear it when no topic matches; a rebuild
    // puts the cursor back at the start.
    if (detail_->shownId() != state_.selection() || !shown) {
        detail_->showTopic(shown);
    }
}

void HelpView::placeEmptyNote() {
    emptyNote_->setGeometry(list_->rect());
}

bool HelpView::eventFilter(QObject* watched, QEvent* event) {
    // Resizes of the list are handled here and still passed on below.
    if (watched == list_ && event->type() == QEvent::Resize) {
        placeEmptyNote();
    }
    if (watched == search_ &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // With an empty field, or with a modifier held, Escape falls through so the window's
        // Escape shortcut can act.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier &&
            !search_->text().isEmpty()) {
            // Taking the override keeps the window's Escape shortcut from firing; the key then
            // comes here as a key press.
            event->accept();
            if (event->type() == QEvent::KeyPress) {
                // Clearing the field emits textChanged, which clears the state's search and
                // refills the list.
                search_->clear();
            }
            return true;
        }
    }
    return QSplitter::eventFilter(watched, event);
}

}  // namespace delver::ui
