// One help topic drawn as a selectable text document: title, paragraphs, headings, bullets,
// two-column tables, tips and screenshots.
#include "ui/help/HelpTopicView.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScrollBar>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrameFormat>
#include <QTextImageFormat>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QUrl>
#include <algorithm>

#include "assets/Assets.h"
#include "localization/L10nHelp.h"
#include "ui/help/HelpImages.h"
#include "ui/help/HelpSymbols.h"
#include "ui/widgets/Icons.h"
#include "ui/widgets/InlineMarkdown.h"
#include "ui/widgets/QtText.h"
#include "ui/widgets/ShortcutNames.h"
#include "ui/widgets/TextStyles.h"
#include "ui/widgets/Theme.h"

namespace delver::ui {

namespace {

constexpr int blockSpacing = 14;
// The room between the title's symbol and the title.
constexpr int titleSymbolGap = 10;
// The room between a bullet and its item.
constexpr double bulletGap = 8;

// A bullet is a disc a third of the body's line across.
double bulletSide(const QFontMetricsF& body) {
    return body.lineSpacing() / 3;
}

QTextCharFormat charFormat(const QFont& font, std::optional<QColor> colour = std::nullopt) {
    QTextCharFormat format;
    format.setFont(font);
    if (colour) {
        format.setForeground(*colour);
    }
    return format;
}

// A new block after the first, with the spacing between blocks above it. The block's own
// character format (which a list draws its bullet in) is `blockText`, never a format carried over
// from the block before, such as a screenshot's small caption.
void startBlock(QTextCursor& cursor, bool& first, const QTextCharFormat& blockText,
                double extraTop = 0) {
    QTextBlockFormat block;
    block.setTopMargin(first ? 0 : blockSpacing + extraTop);
    if (first) {
        cursor.setBlockFormat(block);
        cursor.setBlockCharFormat(blockText);
        first = false;
    } else {
        cursor.insertBlock(block, blockText);
    }
}

// Shortcuts the help quotes are named as the menus name them ("Strg+R" in German).
void insertMarkdown(QTextCursor& cursor, const std::string& text, const QTextCharFormat& format) {
    cursor.setCharFormat(format);
    insertInlineMarkdown(cursor, withShortcutNames(text));
}

// A one- or two-column table with a tinted background across the text column, for tables and
// tips. Its 12 of padding go into the outer cells (padBox): a table frame's own padding would
// make a table of the full width that much wider than the column.
QTextTableFormat boxFormat(const QColor& background) {
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellPadding(0);
    format.setCellSpacing(0);
    format.setBackground(background);
    format.setTopMargin(blockSpacing);
    format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
    return format;
}

void padBox(QTextTable& table) {
    constexpr double padding = 12;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            QTextTableCell cell = table.cellAt(row, column);
            QTextTableCellFormat format = cell.format().toTableCellFormat();
            if (row == 0) {
                format.setTopPadding(format.topPadding() + padding);
            }
            if (row == table.rows() - 1) {
                format.setBottomPadding(format.bottomPadding() + padding);
            }
            if (column == 0) {
                format.setLeftPadding(format.leftPadding() + padding);
            }
            if (column == table.columns() - 1) {
                format.setRightPadding(format.rightPadding() + padding);
            }
            cell.setFormat(format);
        }
    }
}

}  // namespace

HelpScreenshotLookup bundleHelpScreenshots() {
    return [](std::string_view name, std::string_view languageCode) {
        return Assets::helpScreenshot(name, languageCode);
    };
}

HelpTopicView::HelpTopicView(HelpScreenshotLookup screenshots, Language language, QWidget* parent)
    : QTextBrowser(parent), screenshots_(std::move(screenshots)), language_(language) {
    setObjectName(QStringLiteral("helpTopicView"));
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFrameShape(QFrame::NoFrame);
    // The text column stays at the leading side and never grows past its width (fitColumn).
    setLineWrapMode(QTextEdit::FixedPixelWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(pagePadding);
    fitColumn();
}

void HelpTopicView::fitColumn() {
    // The scroll bar's room is kept whether it shows or not, so its coming and going never
    // changes the width (and with it the height that made it come).
    const int room = contentsRect().width() - verticalScrollBar()->sizeHint().width();
    const int width = std::clamp(room, 2 * pagePadding + 40, columnWidth + 2 * pagePadding);
    if (lineWrapColumnOrWidth() != width) {
        setLineWrapColumnOrWidth(width);
    }
}

void HelpTopicView::resizeEvent(QResizeEvent* event) {
    fitColumn();
    QTextBrowser::resizeEvent(event);
}

QRect HelpTopicView::titleSymbolRect() const {
    const QTextBlock title = document()->begin();
    if (!topic_ || !title.isValid() || title.layout() == nullptr ||
        title.layout()->lineCount() == 0) {
        return {};
    }
    const QRectF block = document()->documentLayout()->blockBoundingRect(title);
    const QTextLine line = title.layout()->lineAt(0);
    const int side = static_cast<int>(line.ascent() * 0.9);
    const QPointF corner(block.left(), block.top() + line.y() + line.ascent() - side);
    return QRect(corner.toPoint(), QSize(side, side))
        .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

std::vector<QRectF> HelpTopicView::bulletRects() const {
    std::vector<QRectF> bullets;
    // The body's bullet, whatever the item's own first run: a disc a third of a line across,
    // centred on the first line's small letters, the gap before the item.
    const QFontMetricsF body(textFont(TextStyle::body));
    const double side = bulletSide(body);
    const QPointF scroll(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (block.textList() == nullptr || block.layout() == nullptr ||
            block.layout()->lineCount() == 0) {
            continue;
        }
        const QRectF box = document()->documentLayout()->blockBoundingRect(block);
        const QTextLine line = block.layout()->lineAt(0);
        const QPointF centre(box.left() + line.x() - bulletGap - side / 2,
                             box.top() + line.y() + line.ascent() - body.xHeight() / 2);
        bullets.emplace_back(centre - QPointF(side / 2, side / 2) - scroll, QSizeF(side, side));
    }
    return bullets;
}

void HelpTopicView::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = Theme::themeForeground(palette());
    // The title's symbol and the bullets are drawn here rather than put into the text, so that
    // selecting and copying gives the words alone.
    const QRect symbol = titleSymbolRect();
    if (!symbol.isEmpty() && event->rect().intersects(symbol)) {
        icon(helpTopicIconName(topic_->symbol), accent).paint(&painter, symbol);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(accent);
    for (const QRectF& bullet : bulletRects()) {
        if (event->rect().intersects(bullet.toAlignedRect())) {
            painter.drawEllipse(bullet);
        }
    }
}

void HelpTopicView::showTopic(const std::optional<HelpTopic>& topic) {
    topic_ = topic;
    rebuild();
}

void HelpTopicView::changeEvent(QEvent* event) {
    QTextBrowser::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        rebuild();  // the theme colours follow the palette's lightness
    }
}

void HelpTopicView::rebuild() {
    QTextDocument* doc = document();
    doc->clear();
    // A list's items start a bullet and its gap in from the column's edge, where the bullet
    // stands: bullets line up with the paragraphs, not indented past them.
    const QFontMetricsF bodyMetrics(textFont(TextStyle::body));
    doc->setIndentWidth(bulletSide(bodyMetrics) + bulletGap);
    shownId_.reset();
    if (!topic_) {
        return;
    }
    shownId_ = topic_->id;
    const QColor accent = Theme::themeForeground(palette());
    const QTextCharFormat body = charFormat(textFont(TextStyle::body));
    const std::string_view language = rawValue(language_);

    HelpImages& images = HelpImages::installOn(*doc, columnWidth);
    images.setBorderColour(Theme::withOpacity(palette().color(QPalette::WindowText), 0.15));

    QTextCursor cursor(doc);
    bool first = true;
    const QFont titleFont = scaledFont(26, QFont::DemiBold);
    startBlock(cursor, first, charFormat(titleFont));
    {
        // Room for the symbol before the title (drawn by paintEvent), and 4 below it.
        QTextBlockFormat title = cursor.blockFormat();
        title.setLeftMargin(QFontMetrics(titleFont).ascent() * 0.9 + titleSymbolGap);
        title.setBottomMargin(4);
        cursor.setBlockFormat(title);
    }
    cursor.insertText(qText(topic_->title), charFormat(titleFont, accent));
    int screenshotNumber = 0;

    for (const HelpBlock& block : topic_->blocks) {
        if (const auto* paragraph = block.as<HelpBlock::Paragraph>()) {
            startBlock(cursor, first, body);
            insertMarkdown(cursor, paragraph->text, body);
        } else if (const auto* heading = block.as<HelpBlock::Heading>()) {
            startBlock(cursor, first, body, 8);
            insertMarkdown(cursor, heading->text,
                           charFormat(textFont(TextStyle::title3, false, QFont::DemiBold)));
        } else if (const auto* bullets = block.as<HelpBlock::Bullets>()) {
            // The list gives the hanging indent; its bullets are drawn by paintEvent, at the
            // body's size and in the theme's colour whatever stands before the list.
            QTextListFormat list;
            list.setStyle(QTextListFormat::ListStyleUndefined);
            list.setIndent(1);
            QTextList* textList = nullptr;
            for (std::size_t i = 0; i < bullets->items.size(); ++i) {
                startBlock(cursor, first, body);
                QTextBlockFormat format = cursor.blockFormat();
                format.setTopMargin(i == 0 ? blockSpacing : 6);
                cursor.setBlockFormat(format);
                if (textList == nullptr) {
                    textList = cursor.createList(list);
                } else {
                    textList->add(cursor.block());
                }
                insertMarkdown(cursor, bullets->items[i], body);
            }
        } else if (const auto* table = block.as<HelpBlock::Table>()) {
            if (table->rows.empty()) {
                continue;
            }
            startBlock(cursor, first, body);
            QTextTableFormat format =
                boxFormat(Theme::withOpacity(palette().color(QPalette::Mid), 0.25));
            format.setColumnWidthConstraints({QTextLength(QTextLength::VariableLength, 0),
                                              QTextLength(QTextLength::PercentageLength, 70)});
            QTextTable* grid = cursor.insertTable(static_cast<int>(table->rows.size()), 2, format);
            const QColor divider = palette().color(QPalette::Mid);
            for (int row = 0; row < grid->rows(); ++row) {
                const HelpRow& source = table->rows[static_cast<std::size_t>(row)];
                for (int column = 0; column < 2; ++column) {
                    QTextTableCell cell = grid->cellAt(row, column);
                    QTextTableCellFormat cellFormat = cell.format().toTableCellFormat();
                    cellFormat.setTopPadding(row == 0 ? 0 : 8);
                    cellFormat.setRightPadding(column == 0 ? 16 : 0);
                    if (row > 0) {  // a divider between rows, none above the first
                        cellFormat.setTopBorder(1);
                        cellFormat.setTopBorderStyle(QTextFrameFormat::BorderStyle_Solid);
                        cellFormat.setTopBorderBrush(divider);
                    }
                    cell.setFormat(cellFormat);
                    QTextCursor cellCursor = cell.firstCursorPosition();
                    if (column == 0) {
                        insertMarkdown(cellCursor, source.key,
                                       charFormat(textFont(TextStyle::body, false, QFont::Medium)));
                    } else {
                        insertMarkdown(cellCursor, source.value, body);
                    }
                }
            }
            padBox(*grid);
            cursor = grid->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        } else if (const auto* tip = block.as<HelpBlock::Tip>()) {
            startBlock(cursor, first, body);
            QTextTableFormat format = boxFormat(Theme::withOpacity(Theme::theme(), 0.1));
            const int bulbSide = QFontMetrics(textFont(TextStyle::body)).height();
            // The bulb's column: the box's padding, the bulb and 10 before the text.
            format.setColumnWidthConstraints(
                {QTextLength(QTextLength::FixedLength, 12 + bulbSide + 10),
                 QTextLength(QTextLength::VariableLength, 0)});
            QTextTable* box = cursor.insertTable(1, 2, format);
            QTextCursor markCursor = box->cellAt(0, 0).firstCursorPosition();
            // The light bulb from the program's own symbols, in the system's yellow.
            const QUrl bulbName(QStringLiteral("help-symbol:lightbulb"));
            const QImage bulb = icon(IconName::lightbulb, Theme::yellow(palette()))
                                    .pixmap(QSize(bulbSide, bulbSide), devicePixelRatioF())
                                    .toImage();
            doc->addResource(QTextDocument::ImageResource, bulbName, bulb);
            QTextImageFormat mark;
            mark.setName(bulbName.toString());
            mark.setWidth(bulbSide);
            mark.setHeight(bulbSide);
            mark.setToolTip(qText(L10n::Help::tipLabel()));
            markCursor.insertImage(mark);
            QTextCursor textCursor = box->cellAt(0, 1).firstCursorPosition();
            insertMarkdown(textCursor, tip->text, body);
            padBox(*box);
            cursor = box->lastCursorPosition();
            cursor.movePosition(QTextCursor::NextBlock);
        } else if (const auto* shot = block.as<HelpBlock::Screenshot>()) {
            const std::optional<QImage> image =
                screenshots_ ? screenshots_(shot->imageName, language) : std::nullopt;
            if (!image || image->isNull()) {
                continue;  // no picture: the block takes no space
            }
            startBlock(cursor, first, body, 4);
            const QUrl name(QStringLiteral("help-screenshot:%1").arg(++screenshotNumber));
            doc->addResource(QTextDocument::ImageResource, name, *image);
            // Its size follows the text column (HelpImages); these are the picture's own.
            QTextImageFormat picture;
            picture.setName(name.toString());
            picture.setWidth(image->width());
            picture.setHeight(image->height());
            picture.setProperty(HelpImages::screenshotProperty, true);
            picture.setToolTip(qText(shot->caption).toHtmlEscaped());
            cursor.insertImage(picture);
            QTextBlockFormat captionBlock;
            captionBlock.setTopMargin(6 - HelpImages::shadowRoom / 2.0);
            captionBlock.setBottomMargin(4);
            const QTextCharFormat caption =
                charFormat(textFont(TextStyle::caption), Theme::secondaryText(palette()));
            cursor.insertBlock(captionBlock, caption);
            insertMarkdown(cursor, shot->caption, caption);
        }
    }
    moveCursor(QTextCursor::Start);
}

}  // namespace delver::ui
