#pragma once

#include "toolkit/theme.h"

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label that shows `text` as plain text: the start of every label that may show service text.
QLabel *plainLabel(const QString &text, QWidget *parent = nullptr);

// A label in the given pixel size, weight and text colour: the text styles the screens are drawn with.
// Its text is plain text.
QLabel *styledLabel(const QString &text, int pixelSize, QFont::Weight weight, Colour tone, QWidget *parent = nullptr);

QFont pixelFont(int pixelSize, QFont::Weight weight = QFont::Normal);

// Texts from the service are shown as they are, never read as markup: labels take Qt::PlainText,
// and a tooltip (which Qt reads as rich text when it looks like a tag) takes this form of it.
QString plainToolTip(const QString &text);
