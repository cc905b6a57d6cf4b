#pragma once

#include <QList>
#include <QMap>
#include <QString>

// The eight questions and answers of the FAQ page, in their order, each under the keys
// "question" and "answer". Made once, when first asked for, and never changed. They are in English:
// the page shows each in the language in use (its translations are under the context "Faqs").
const QList<QMap<QString, QString>> &frequently_asked_questions();
