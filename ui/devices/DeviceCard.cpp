// One card of the device list: what it says, where each line goes, and how it is drawn.
#include "ui/devices/DeviceCard.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>
#include <chrono>

#include "app/DelverModel.h"
#include "localization/L10nDevices.h"
#include "protocol/BACnetNames.h"
#include "ui/devices/DeviceListModel.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

constexpr double cornerRadius = 7;
// Insets of a card's content and the space between its pieces.
constexpr int sideInset = 8;
constexpr int edgeInset = 6;
constexpr int lineSpacing = 2;
constexpr int pieceSpacing = 6;
constexpr int statusSpacing = 5;
// The mini progress bar of a device being read.
constexpr QSize spinnerSize{24, 6};

// A reading device shows a progress text, with no count while the total is not known (0 or less);
// a failed one shows its message; otherwise the vendor and model, each skipped when empty, are
// joined with the object count by " · ".
QString statusText(const DeviceEntry& entry) {
    const DeviceEntry::Status& status = entry.status;
    if (status.isReading()) {
        return qText(status.total <= 0 ? L10n::Devices::reading()
                                       : L10n::Devices::readingProgress(status.done, status.total));
    }
    if (status.isFailed()) {
        return qText(status.message);
    }
    QStringList parts;
    if (!entry.vendor.empty()) {
        parts << shownText(entry.vendor);
    }
    if (!entry.model.empty()) {
        parts << shownText(entry.model);
    }
    parts << qText(L10n::Devices::objectCount(static_cast<std::int64_t>(entry.objects.size())));
    return parts.join(QStringLiteral(" · "));
}

// The extra room above the first card and below the last, so the column is inset all round.
int outerExtra() {
    // Between cards each side gives half the spacing; the first and last rows add this so the
    // column's outer edges get the full columnInset.
    return DeviceCardDelegate::columnInset - DeviceCardDelegate::cardSpacing / 2;
}

}  // namespace

DeviceCardTexts DeviceCardTexts::of(const DeviceEntry& entry) {
    DeviceCardTexts texts;
    // A device with no name is called by its default name for its instance number.
    texts.name = entry.name.empty() ? qText(L10n::Devices::defaultName(entry.device.instance))
                                    : shownText(entry.name);
    // The address line is the instance number, then the address description.
    texts.address = QString::number(entry.device.instance) + QStringLiteral(" · ") +
                    qText(entry.device.address.description());
    texts.kind = entry.status.kind;
    texts.status = statusText(entry);
    texts.tooltip =
        texts.name + QLatin1Char('\n') +
        qText(L10n::Devices::vendor(entry.device.vendorID) + " · " +
              L10n::Devices::maxAPDU(entry.device.maxAPDU,
                                     BACnetNames::segmentationName(entry.device.segmentation)));
    // The accessible text joins the name, address and status lines with commas.
    texts.accessibleText = QStringList{texts.name, texts.address, texts.status}.join(", ");
    return texts;
}

DeviceCardDelegate::DeviceCardDelegate(const DelverModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
    refreshFonts();
}

void DeviceCardDelegate::refreshFonts() {
    nameFont_ = textFont(TextStyle::body, false, QFont::Medium);
    addressFont_ = textFont(TextStyle::caption, true);
    statusFont_ = textFont(TextStyle::caption);
    // The list asks every row's height at each relayout: the common height is measured once.
    plainCardHeight_ = 2 * edgeInset + QFontMetrics(nameFont_).height() +
                       QFontMetrics(addressFont_).height() + QFontMetrics(statusFont_).height() +
                       2 * lineSpacing;
    statusLineHeight_ = QFontMetrics(statusFont_).height();
    statusLineSpacing_ = QFontMetrics(statusFont_).lineSpacing();
    // Remembered wrap results were measured with the old font, so they are dropped.
    wrapping_.clear();
}

void DeviceCardDelegate::setControlsSize(QSize size) {
    controlsSize_ = size;
    wrapping_.clear();
}

bool DeviceCardDelegate::showsControls(const DeviceEntry& entry) const {
    const auto& selected = model_.selectedDeviceID();
    // Controls show only while the model runs and the entry is the selected device.
    return model_.isRunning() && selected && *selected == entry.id;
}

bool DeviceCardDelegate::wraps(const std::string& message, int width) const {
    // The cache is valid for one width: a new width drops every remembered result.
    if (width != wrapWidth_) {
        wrapping_.clear();
        wrapWidth_ = width;
    }
    const auto known = wrapping_.find(message);
    if (known != wrapping_.end()) {
        return known->second;
    }
    // Failure texts are few: remember each, but never without bound.
    if (wrapping_.size() > 256) {
        wrapping_.clear();
    }
    // A message wraps only when its one-line advance is wider than the room.
    const bool needsTwo = QFontMetrics(statusFont_).horizontalAdvance(qText(message)) > width;
    wrapping_.emplace(message, needsTwo);
    return needsTwo;
}

QRect DeviceCardDelegate::controlsRect(const QRect& item, bool first) const {
    // The same top as layout() gives the content: half the card spacing, outerExtra for the first
    // row, then the edge inset.
    const int contentTop = item.top() + cardSpacing / 2 + (first ? outerExtra() : 0) + edgeInset;
    const int contentRight = item.right() - columnInset - sideInset;
    // QRect's right is inclusive, hence the +1 to make the controls end on the content's right
    // edge.
    return QRect(QPoint(contentRight - controlsSize_.width() + 1, contentTop), controlsSize_);
}

DeviceCardLayout DeviceCardDelegate::layout(const DeviceEntry& entry, const QRect& item, bool first,
                                            bool last, bool controls) const {
    const DeviceCardTexts texts = DeviceCardTexts::of(entry);
    const QFontMetrics nameMetrics(nameFont_);
    const QFontMetrics addressMetrics(addressFont_);
    const QFontMetrics statusMetrics(statusFont_);

    DeviceCardLayout shown;
    // The top and bottom are inclusive pixel rows; the first and last rows also give up
    // outerExtra.
    const int top = item.top() + cardSpacing / 2 + (first ? outerExtra() : 0);
    const int bottom = item.bottom() - cardSpacing / 2 - (last ? outerExtra() : 0);
    shown.card =
        QRect(QPoint(item.left() + columnInset, top), QPoint(item.right() - columnInset, bottom));
    const QRect content = shown.card.adjusted(sideInset, edgeInset, -sideInset, -edgeInset);
    int textRight = content.right();
    if (controls) {
        shown.controlsRect = controlsRect(item, first);
        // The text stops pieceSpacing left of the controls; the -1 is again for inclusive
        // coordinates.
        textRight = shown.controlsRect.left() - pieceSpacing - 1;
    }
    const int textWidth = std::max(0, textRight - content.left() + 1);

    int y = content.top();
    shown.nameRect = QRect(content.left(), y, textWidth, nameMetrics.height());
    shown.name = nameMetrics.elidedText(texts.name, Qt::ElideRight, textWidth);
    y += nameMetrics.height() + lineSpacing;
    shown.addressRect = QRect(content.left(), y, textWidth, addressMetrics.height());
    // The address is cut in the middle so the instance number and the address's end both stay
    // readable.
    shown.address = addressMetrics.elidedText(texts.address, Qt::ElideMiddle, textWidth);
    y += addressMetrics.height() + lineSpacing;

    const int lineHeight = statusMetrics.height();
    int statusLeft = content.left();
    // A reading device gets the spinner, centred in the status line; a failed one gets a square
    // warning symbol as tall as the line.
    if (texts.kind == DeviceEntry::Status::Kind::reading) {
        shown.spinnerRect =
            QRect(QPoint(statusLeft, y + (lineHeight - spinnerSize.height()) / 2), spinnerSize);
        statusLeft += spinnerSize.width() + statusSpacing;
    } else if (texts.kind == DeviceEntry::Status::Kind::failed) {
        shown.iconRect = QRect(statusLeft, y, lineHeight, lineHeight);
        statusLeft += lineHeight + statusSpacing;
    }
    const int statusWidth = std::max(0, textRight - statusLeft + 1);
    // Only failures may take a second line, and only when the cached wraps() check says one line
    // is too short.
    if (texts.kind == DeviceEntry::Status::Kind::failed &&
        wraps(entry.status.message, statusWidth)) {
        // At most two lines; what does not fit the second is cut with "…".
        QTextLayout wrapped(texts.status, statusFont_);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        wrapped.setTextOption(option);
        wrapped.beginLayout();
        // Just one line is laid out, to find where it breaks; the rest becomes the second line.
        QTextLine firstLine = wrapped.createLine();
        firstLine.setLineWidth(statusWidth);
        wrapped.endLayout();
        const int cut = firstLine.textStart() + firstLine.textLength();
        shown.statusLines << texts.status.left(cut).trimmed()
                          << statusMetrics.elidedText(texts.status.mid(cut).trimmed(),
                                                      Qt::ElideRight, statusWidth);
    } else {
        shown.statusLines << statusMetrics.elidedText(texts.status, Qt::ElideRight, statusWidth);
    }
    // One line's height, plus one line spacing for each further line.
    const int statusHeight =
        lineHeight + (static_cast<int>(shown.statusLines.size()) - 1) * statusMetrics.lineSpacing();
    shown.statusRect = QRect(statusLeft, y, statusWidth, statusHeight);
    y += statusHeight;

    // The card hugs its lines, or the controls when they are taller.
    const int contentBottom =
        std::max(y, controls ? content.top() + controlsSize_.height() : y) - 1;
    shown.card.setBottom(contentBottom + edgeInset);
    return shown;
}

int DeviceCardDelegate::itemHeight(const DeviceEntry& entry, int width, bool first, bool last,
                                   bool controls) const {
    const DeviceCardLayout shown =
        layout(entry, QRect(0, 0, std::max(width, 1), 10'000), first, last, controls);
    // The first row's outerExtra is already in the card's top, so only the last row's is added
    // here.
    return shown.card.bottom() + 1 + cardSpacing / 2 + (last ? outerExtra() : 0);
}

QSize DeviceCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* rows = qobject_cast<const DeviceListModel*>(index.model());
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (rows == nullptr || !index.isValid()) {
        return {};
    }
    const DeviceEntry& entry = rows->entryAt(index.row());
    // The viewport's width is used when the view is known, otherwise the option's rectangle.
    const int width = view ? view->viewport()->width() : option.rect.width();
    const bool controls = showsControls(entry);
    const bool first = index.row() == 0;
    const bool last = index.row() == rows->rowCount() - 1;
    // Only the card showing controls is measured fully; every other row uses the cached common
    // height.
    if (controls) {
        return {0, itemHeight(entry, width, first, last, controls)};
    }
    return {0, middleRowHeight(entry.status, width) + (first ? outerExtra() : 0) +
                   (last ? outerExtra() : 0)};
}

int DeviceCardDelegate::middleRowHeight(const DeviceEntry::Status& status, int width) const {
    // Every card but the selected one is of one height, or a line taller when its failure wraps:
    // measured once per failure text, so that a list of failed devices lays out as fast as any.
    int height = plainCardHeight_ + cardSpacing;
    if (status.kind == DeviceEntry::Status::Kind::failed) {
        // As layout() places the failure: after its symbol, as wide as the status line is high.
        const int statusWidth = std::max(
            0, width - 2 * columnInset - 2 * sideInset - statusLineHeight_ - statusSpacing);
        if (wraps(status.message, statusWidth)) {
            height += statusLineSpacing_;
        }
    }
    return height;
}

void DeviceCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* rows = qobject_cast<const DeviceListModel*>(index.model());
    if (rows == nullptr || !index.isValid()) {
        return;
    }
    const DeviceEntry& entry = rows->entryAt(index.row());
    const bool controls = showsControls(entry);
    const DeviceCardLayout shown =
        layout(entry, option.rect, index.row() == 0, index.row() == rows->rowCount() - 1, controls);
    const QPalette& palette = option.palette;
    const auto& selectedID = model_.selectedDeviceID();
    // Selection is drawn even while stopped, when no controls show.
    const bool selected = selectedID && *selectedID == entry.id;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRectF inside = QRectF(shown.card).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath shape;
    shape.addRoundedRect(inside, cornerRadius, cornerRadius);
    if (selected) {
        painter->fillPath(shape, Theme::withOpacity(Theme::theme(), 0.18));
        painter->setPen(QPen(Theme::withOpacity(Theme::theme(), 0.5), 1));
        painter->drawPath(shape);
    }
    if (option.state & QStyle::State_HasFocus) {
        QPainterPath ring;
        // The focus ring lies 1 inside the card, 2 wide, with a radius 1 smaller to follow the
        // corners.
        ring.addRoundedRect(QRectF(shown.card).adjusted(1, 1, -1, -1), cornerRadius - 1,
                            cornerRadius - 1);
        painter->setPen(QPen(Theme::themeForeground(palette), 2));
        painter->drawPath(ring);
    }

    const QColor text = palette.color(QPalette::Text);
    const QColor secondary = Theme::secondaryText(palette);
    painter->setFont(nameFont_);
    painter->setPen(text);
    painter->drawText(shown.nameRect, Qt::AlignLeft | Qt::AlignVCenter, shown.name);
    painter->setFont(addressFont_);
    painter->setPen(secondary);
    painter->drawText(shown.addressRect, Qt::AlignLeft | Qt::AlignVCenter, shown.address);

    painter->setFont(statusFont_);
    const bool failed = entry.status.isFailed();
    const QColor statusColour = failed ? Theme::orange(palette) : secondary;
    if (!shown.spinnerRect.isEmpty()) {
        drawSpinner(*painter, shown.spinnerRect, secondary);
        // Every spinner painted is collected until takeSpinnerRegion() hands the area out.
        spinners_ += shown.spinnerRect;
    }
    if (!shown.iconRect.isEmpty()) {
        const qreal ratio =
            painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        const QSize size = shown.iconRect.size() * ratio;
        // The pixmap is sized in device pixels and remade only when its size or colour changes.
        if (warning_.isNull() || warning_.size() != size || warningColour_ != statusColour) {
            // Drawn as the icon draws itself, at the painter's resolution.
            QPixmap drawn(size);
            drawn.fill(Qt::transparent);
            QPainter into(&drawn);
            icon(IconName::warning, statusColour).paint(&into, drawn.rect());
            into.end();
            warning_ = drawn;
            warningColour_ = statusColour;
        }
        // Drawing into the logical icon rectangle scales the device-pixel pixmap back down.
        painter->drawPixmap(shown.iconRect, warning_);
    }
    painter->setPen(statusColour);
    const QFontMetrics statusMetrics(statusFont_);
    QRect line(shown.statusRect.left(), shown.statusRect.top(), shown.statusRect.width(),
               statusMetrics.height());
    // Each line gets a rectangle of one line height, stepped by the line spacing, as the status
    // height was measured in layout().
    for (const QString& part : shown.statusLines) {
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter, part);
        line.translate(0, statusMetrics.lineSpacing());
    }
    painter->restore();
}

void DeviceCardDelegate::drawSpinner(QPainter& painter, const QRect& rect,
                                     const QColor& colour) const {
    const double radius = rect.height() / 2.0;
    QPainterPath groove;
    groove.addRoundedRect(QRectF(rect), radius, radius);
    // The groove is a pill, its corner radius half its height, filled at 0.25 opacity.
    painter.fillPath(groove, Theme::withOpacity(colour, 0.25));
    // A chunk sweeping from left to right, again and again.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::steady_clock::now().time_since_epoch())
                         .count();
    const int chunk = rect.width() / 3;
    const int travel = rect.width() + chunk;
    // For the 24-wide spinner: chunk 8, travel 32, so the offset runs from -8 to 23 and steps by
    // one each spinnerStepMs.
    const int offset = static_cast<int>((now / spinnerStepMs) % travel) - chunk;
    const QRectF moving(rect.left() + offset, rect.top(), chunk, rect.height());
    QPainterPath bar;
    // Clipping to the groove lets the chunk enter and leave at the ends.
    bar.addRoundedRect(moving.intersected(QRectF(rect)), radius, radius);
    painter.fillPath(bar, colour);
}

QRegion DeviceCardDelegate::takeSpinnerRegion() {
    // The region is handed out and reset, so each call returns only what was painted since the
    // last.
    QRegion region = spinners_;
    spinners_ = QRegion();
    return region;
}

}  // namespace delver::ui
