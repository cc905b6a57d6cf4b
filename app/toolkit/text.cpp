/*
 * Builds labels and tooltips that show text literally; styledLabel() adds a font and a tone to
 * what plainLabel() makes.
 */
#include "toolkit/text.h"

#include "toolkit/app_style.h"

#include <QLabel>
#include <QTextDocument>

QFont pixelFont(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    return font;
}

QLabel *plainLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(parent);
    // Set before the text, so that the label never treats it as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QLabel *styledLabel(const QString &text, int pixelSize, QFont::Weight weight, Colour tone, QWidget *parent)
{
    QLabel *label = plainLabel(text, parent);
    label->setFont(pixelFont(pixelSize, weight));
    setTone(label, tone);
    return label;
}

QString plainToolTip(const QString &text)
{
    // Empty text stays empty, so no tooltip appears; converting it would give an empty paragraph.
    return text.isEmpty() ? QString() : Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}
