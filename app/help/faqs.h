#pragma once

#include "toolkit/secondary_page.h"
#include "toolkit/theme.h"

class CardButton;
class QWidget;

// The frequently asked questions: one card per question, with the answer of exactly one of them
// (the first when the page opens) shown under it. Tapping a question moves the answer there;
// tapping the open one changes nothing.
class Faqs : public SecondaryPage {
    Q_OBJECT
public:
    explicit Faqs(QWidget *parent = nullptr);

    int openEntry() const { return m_open; }
    CardButton *question(int index) const { return m_questions.at(index); }
    QWidget *answer(int index) const { return m_answers.at(index); }

    static constexpr Colour closedQuestionTone = Colour::link;

private:
    void openAt(int index);

    QList<CardButton *> m_questions;
    QList<QWidget *> m_answers;
    int m_open = 0;
};
