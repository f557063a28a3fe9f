// Fonts by text style, sized relative to the application font, texts made safe for labels and
// tooltips, and text colours that follow the palette.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <cstddef>
#include <functional>
#include <string>

class QLabel;
class QWidget;
class QMessageBox;

namespace delver::ui {

// The text styles the windows use, after the usual desktop scale where body is the application
// font: callout a little smaller, caption smaller still, title3 larger.
enum class TextStyle { body, callout, caption, caption2, headline, title3 };

// The application font scaled for `style`, monospaced when asked, at `weight`.
QFont textFont(TextStyle style, bool monospaced = false, QFont::Weight weight = QFont::Normal);
// A font of this many points relative to a 13-point body (the desktop scale the sizes come from).
QFont scaledFont(double points, QFont::Weight weight = QFont::Normal);

// A tooltip that shows `text` verbatim (a device's name or an error is never read as markup): on
// one line up to about 60 characters, above that wrapped at that width, a long run without
// blanks included. Every tooltip of the windows is made by it.
QString plainTooltip(const std::string& text);
QString plainTooltip(const QString& text);

// Characters of a device's text that a cell, a card or a banner is given to lay out.
inline constexpr std::size_t shownTextCharacters = 1000;
// What a cell or a card lays out of a device's text: one line, every character that could break
// or turn it round shown as an escape (see OneLineText), at most `maxCharacters` characters cut
// with "…". A view shows one line of it at most, and laying out more would only cost time on
// every paint.
QString shownText(const std::string& text, std::size_t maxCharacters = shownTextCharacters);
// The same for a sentence that may wrap and that names a device (a banner, a confirmation): only
// its bidirectional controls become escapes, so no name inside it can turn the rest round.
QString shownSentence(const std::string& text, std::size_t maxCharacters = shownTextCharacters);

// A label that never reads its text as markup.
void makePlain(QLabel& label);

// Keeps the widget's text colour at `colour` of the palette it inherits, now and after every
// palette change (light and dark switched at run time included). A second call replaces the
// first one's choice. The follower is a child of the widget and goes with it.
void followTextColour(QWidget& widget, std::function<QColor(const QPalette&)> colour);

// The secondary text colour (Theme::secondaryText) of whatever palette is in force: captions,
// notes, counts and labels that stand back.
void followSecondaryText(QWidget& widget);
// Every text of the box (title, informative text, details) shown verbatim and no link followed:
// Qt makes the informative label itself, as rich text when it looks like markup, with links open.
// Call it after the texts are set.
void makePlain(QMessageBox& box);

}  // namespace delver::ui
