#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

// A label in the given pixel size, weight and colour: the text styles the screens are drawn with.
QLabel *styledLabel(const QString &text, int pixelSize, QFont::Weight weight, const QColor &color,
                    QWidget *parent = nullptr);

QFont pixelFont(int pixelSize, QFont::Weight weight = QFont::Normal);
