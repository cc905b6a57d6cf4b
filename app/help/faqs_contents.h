#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The eight questions and answers of the FAQ page, in their order, each under the keys
// "question" and "answer". Made once, when first asked for, and never changed.
const QList<QMap<QString, QString>> &frequently_asked_questions();
