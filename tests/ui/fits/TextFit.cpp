// Finds the texts of a window that do not fit the widget that shows them.
#include "tests/ui/fits/TextFit.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolButton>
#include <QWidget>
#include <optional>

#include "ui/widgets/ElidedLabel.h"

namespace delver::uitest {

namespace {

// Layouts round to whole pixels: a text may miss this much without being cut.
constexpr int slack = 1;

// Walking from the widget up to `root` (excluding it), named ancestors are prepended and Qt's own
// `qt_` names are skipped; an unnamed widget itself is shown by its class, so an unnamed label in
// "panel" reads "panel/QLabel".
QString pathOf(const QWidget& widget, const QWidget& root) {
    QStringList names;
    for (const QWidget* at = &widget; at != nullptr && at != &root; at = at->parentWidget()) {
        if (!at->objectName().isEmpty() && !at->objectName().startsWith(QStringLiteral("qt_"))) {
            names.prepend(at->objectName());
        } else if (at == &widget) {
            names.prepend(QString::fromLatin1(at->metaObject()->className()));
        }
    }
    return names.join(QLatin1Char('/'));
}

bool tooSmall(const QSize& size, const QSize& needed) {
    // With a slack of 1, a text needing 101 pixels in a 100-pixel widget passes, and one needing
    // 102 is reported.
    return needed.width() > size.width() + slack || needed.height() > size.height() + slack;
}

std::optional<QSize> labelNeeds(const QLabel& label) {
    // Labels with no text or showing a pixmap are not checked.
    if (label.text().isEmpty() || !label.pixmap().isNull()) {
        return std::nullopt;
    }
    if (label.wordWrap()) {
        // A wrapping label keeps its width and needs the height its text takes at that width.
        return QSize(label.width(), label.heightForWidth(label.width()));
    }
    return label.sizeHint();
}

// The text (and icon) of a push button or check box against the contents rectangle its style
// leaves it, since the style's preferred size may be wider than the text needs.
std::optional<QSize> styledButtonNeeds(const QAbstractButton& button, QStyle::SubElement element) {
    // The option is filled as the button paints itself, so the style computes the same contents
    // rectangle it uses to draw.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    const QRect contents = button.style()->subElementRect(element, &option, &button);
    const QFontMetrics metrics(button.font());
    // Ampersands that mark shortcuts are not drawn, so they are dropped before measuring.
    int width = metrics.horizontalAdvance(QString(button.text()).remove(QLatin1Char('&')));
    if (!button.icon().isNull()) {
        // An icon adds its width plus a four-pixel gap before the text.
        width += button.iconSize().width() + 4;
    }
    // The difference between the button and its contents rectangle is the room the style keeps for
    // frame and indicator; for a 100-pixel button with 80-pixel contents and a 70-pixel text, the
    // button needs 90 and fits.
    const int spare = button.width() - contents.width();
    return QSize(width + spare, metrics.height());
}

std::optional<QSize> buttonNeeds(const QAbstractButton& button) {
    if (button.text().isEmpty()) {
        return std::nullopt;
    }
    // Tool buttons that show only their icon draw no text, so their text is not checked.
    if (const auto* tool = qobject_cast<const QToolButton*>(&button);
        tool != nullptr && tool->toolButtonStyle() == Qt::ToolButtonIconOnly) {
        return std::nullopt;
    }
    if (qobject_cast<const QPushButton*>(&button) != nullptr) {
        return styledButtonNeeds(button, QStyle::SE_PushButtonContents);
    }
    if (qobject_cast<const QCheckBox*>(&button) != nullptr) {
        return styledButtonNeeds(button, QStyle::SE_CheckBoxContents);
    }
    if (qobject_cast<const QRadioButton*>(&button) != nullptr) {
        return styledButtonNeeds(button, QStyle::SE_RadioButtonContents);
    }
    // Other buttons with text, such as tool buttons that show it, are judged by their own
    // preferred size.
    return button.sizeHint();
}

std::optional<QSize> comboNeeds(const QComboBox& box) {
    if (box.currentText().isEmpty()) {
        return std::nullopt;
    }
    // A combo box that sizes to its contents has a preferred size that already fits the text.
    if (box.sizeAdjustPolicy() == QComboBox::AdjustToContents) {
        return box.sizeHint();
    }
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = box.isEditable();
    option.frame = box.hasFrame();
    option.currentText = box.currentText();
    option.currentIcon = box.itemIcon(box.currentIndex());
    option.iconSize = box.iconSize();
    // Everything outside the edit field, such as the frame and the arrow, is added back to the
    // text's width.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &box);
    int width = box.fontMetrics().horizontalAdvance(box.currentText());
    if (!option.currentIcon.isNull()) {
        width += box.iconSize().width() + 4;
    }
    return QSize(width + box.width() - field.width(), box.fontMetrics().height());
}

// An empty field's placeholder against the room the field leaves for text (its style's contents
// rectangle, less the two pixels QLineEdit keeps at each side).
std::optional<QSize> placeholderNeeds(const QLineEdit& field) {
    if (!field.text().isEmpty() || field.placeholderText().isEmpty()) {
        return std::nullopt;
    }
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QRect contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &option, &field);
    const QMargins margins = field.textMargins();
    // Two pixels at each side are taken off, as the comment above the function says.
    const int room = contents.width() - margins.left() - margins.right() - 2 * 2;
    const int needed = field.fontMetrics().horizontalAdvance(field.placeholderText());
    // The needed width exceeds the field's own width just when the placeholder is wider than the
    // room; the height is the field's own, so only the width is ever reported.
    return QSize(field.width() - room + needed, field.height());
}

// What the widget's text needs, or nothing when it shows no text this check looks at.
std::optional<QSize> textNeeds(const QWidget& widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return placeholderNeeds(*field);
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return labelNeeds(*label);
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return buttonNeeds(*button);
    }
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        return comboNeeds(*box);
    }
    return std::nullopt;
}

// Each kind of widget gives the same text its check above measures, so an empty field reports its
// placeholder.
QString textOf(const QWidget& widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) {
        return field->placeholderText();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* box = qobject_cast<const QComboBox*>(&widget)) {
        return box->currentText();
    }
    return {};
}

bool isScrolledViewport(const QWidget& widget) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(widget.parentWidget());
    return area != nullptr && area->viewport() == &widget;
}

// The first ancestor (up to `root`) whose rectangle the widget reaches outside of; a scrolled
// viewport may hold more than it shows.
const QWidget* clippingAncestor(const QWidget& widget, const QWidget& root) {
    // The widget's rectangle is moved into each ancestor's coordinates in turn, so every ancestor
    // is compared in its own space.
    QRect rect = widget.rect();
    const QWidget* child = &widget;
    for (const QWidget* at = widget.parentWidget(); at != nullptr; at = at->parentWidget()) {
        rect.translate(child->pos());
        // Inside a scroll area a child may reach past the viewport by design, so no ancestor from
        // there up counts as clipping.
        if (isScrolledViewport(*at)) {
            return nullptr;
        }
        // The ancestor's rectangle is grown by the slack on every side, so one pixel of overhang
        // is allowed.
        if (!at->rect().adjusted(-slack, -slack, slack, slack).contains(rect)) {
            return at;
        }
        // The root is tested for containment before the walk stops, so the root itself can be the
        // clipping ancestor.
        if (at == &root) {
            return nullptr;
        }
        child = at;
    }
    return nullptr;
}

bool isLaidOut(const QWidget& widget) {
    const QWidget* parent = widget.parentWidget();
    // Windows, hidden widgets and widgets with no parent are never treated as laid out.
    if (parent == nullptr || widget.isWindow() || !widget.isVisible()) {
        return false;
    }
    // A splitter places its children itself without a layout, so they count as laid out.
    if (qobject_cast<const QSplitter*>(parent) != nullptr) {
        return true;
    }
    // `indexOf` finds only the layout's own items, not those of nested layouts, so a widget in a
    // nested layout is not counted here.
    return parent->layout() != nullptr && parent->layout()->indexOf(&widget) >= 0;
}

// A sibling of the widget or of one of its ancestors (up to `root`) that a layout placed over
// it: two laid-out widgets never share pixels.
const QWidget* coveringSibling(const QWidget& widget, const QWidget& root) {
    // The rectangle is carried up as in `clippingAncestor`, and at each level it is compared with
    // the laid-out siblings of the widget or of that ancestor.
    QRect rect = widget.rect();
    for (const QWidget* at = &widget; at != &root && at->parentWidget() != nullptr;
         at = at->parentWidget()) {
        rect.translate(at->pos());
        if (isScrolledViewport(*at->parentWidget())) {
            return nullptr;
        }
        // An ancestor placed by hand may overlap on purpose, so its siblings are not compared.
        if (!isLaidOut(*at)) {
            continue;
        }
        for (const QObject* object : at->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(object);
            if (sibling != nullptr && sibling != at && isLaidOut(*sibling) &&
                sibling->geometry().adjusted(slack, slack, -slack, -slack).intersects(rect)) {
                return sibling;
            }
        }
    }
    return nullptr;
}

// The layout, among those of `widget`'s parent, that holds the widget itself.
const QLayout* layoutHolding(const QLayout& layout, const QWidget& widget) {
    // The search goes depth-first through nested layouts and returns the innermost one that lists
    // the widget directly.
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget() == &widget) {
            return &layout;
        }
        if (const QLayout* inner = item->layout()) {
            if (const QLayout* found = layoutHolding(*inner, widget)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The width its row's stretches hold beside an elided label: room the label could have had.
int stretchBeside(const QWidget& label) {
    const QWidget* parent = label.parentWidget();
    const QLayout* row = parent != nullptr && parent->layout() != nullptr
                             ? layoutHolding(*parent->layout(), label)
                             : nullptr;
    if (row == nullptr) {
        return 0;
    }
    int spare = 0;
    for (int index = 0; index < row->count(); ++index) {
        QLayoutItem* item = row->itemAt(index);
        // Only spacers that expand horizontally count, each by the width its current geometry
        // holds.
        if (item->spacerItem() != nullptr && (item->expandingDirections() & Qt::Horizontal) != 0) {
            spare += item->geometry().width();
        }
    }
    return spare;
}

// An elided label's text cut where it need not be: at the first size, or beside a stretch wide
// enough for the rest of it.
std::optional<Misfit> cutElided(const ui::ElidedLabel& label, const QWidget& root,
                                bool elidedWhole) {
    // A label showing its whole text is not cut, so there is nothing to report.
    if (label.text().isEmpty() || label.shownText() == label.text()) {
        return std::nullopt;
    }
    const QSize needed = label.sizeHint();
    // When `elidedWhole` is set, any elision is reported, whatever room lies beside the label.
    if (elidedWhole) {
        return Misfit{pathOf(label, root), label.text(), label.size(), needed,
                      QStringLiteral("cut at the first size")};
    }
    const int spare = stretchBeside(label);
    // A label 100 wide needing 140 with 50 pixels of stretch beside it could have shown its whole
    // text, so it is reported; with 30 pixels of stretch it is not.
    if (spare > 0 && label.width() + spare >= needed.width()) {
        return Misfit{pathOf(label, root), label.text(), label.size(), needed,
                      QStringLiteral("cut beside room for it")};
    }
    return std::nullopt;
}

}  // namespace

std::vector<Misfit> misfitsIn(const QWidget& root, bool elidedWhole) {
    std::vector<Misfit> found;
    for (const QWidget* widget : root.findChildren<QWidget*>()) {
        // Widgets in other windows, hidden widgets and widgets whose "elides" property is true are
        // skipped.
        if (widget->window() != root.window() || !widget->isVisible() ||
            widget->property("elides").toBool()) {
            continue;
        }
        // Elided labels get only their own check and never the size, clipping or covering checks.
        if (const auto* elided = qobject_cast<const ui::ElidedLabel*>(widget)) {
            if (auto misfit = cutElided(*elided, root, elidedWhole)) {
                found.push_back(*misfit);
            }
            continue;
        }
        const std::optional<QSize> needed = textNeeds(*widget);
        if (!needed) {
            continue;
        }
        // Each widget gets at most one misfit: too small first, then clipped by an ancestor, then
        // covered by a sibling.
        if (tooSmall(widget->size(), *needed)) {
            found.push_back({pathOf(*widget, root), textOf(*widget), widget->size(), *needed,
                             QStringLiteral("too small")});
        } else if (const QWidget* clip = clippingAncestor(*widget, root)) {
            found.push_back({pathOf(*widget, root), textOf(*widget), widget->size(), *needed,
                             QStringLiteral("cut by ") + pathOf(*clip, root)});
        } else if (const QWidget* cover = coveringSibling(*widget, root)) {
            found.push_back({pathOf(*widget, root), textOf(*widget), widget->size(), *needed,
                             QStringLiteral("covered by ") + pathOf(*cover, root)});
        }
    }
    return found;
}

// Each misfit becomes one line, with its text cut to 60 characters.
QString describe(const std::vector<Misfit>& misfits) {
    QStringList lines;
    for (const Misfit& misfit : misfits) {
        lines << QStringLiteral("%1 \"%2\": %3x%4, needs %5x%6 (%7)")
                     .arg(misfit.where, misfit.text.left(60))
                     .arg(misfit.size.width())
                     .arg(misfit.size.height())
                     .arg(misfit.needed.width())
                     .arg(misfit.needed.height())
                     .arg(misfit.why);
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace delver::uitest
