/*
 * Builds a question card and an answer panel for each FAQ entry and appends them to two lists in
 * step, so one index links a question to its answer. openAt() decides which answer shows: it walks
 * both lists, revealing one panel and hiding the rest. The constructor ends with that call, and a
 * click on a card repeats it with the card's index.
 */
#include "help/faqs.h"

#include "help/card_button.h"
#include "help/faqs_contents.h"
#include "toolkit/rounded_panel.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

// A question or an answer of the FAQ, kept in English, in the language in use.
QString shown(const QString &english)
{
    // The lookup happens at run time, with the English text itself as the key; where no
    // translation is found, tr() returns the English.
    return Faqs::tr(english.toUtf8().constData());
}

} // namespace

Faqs::Faqs(QWidget *parent) : SecondaryPage(tr("FAQS"), parent)
{
    setObjectName(QStringLiteral("Faqs"));
    body()->setSpacing(6);
    const auto &entries = frequently_asked_questions();
    for (int i = 0; i < entries.size(); ++i) {
        auto *question = new CardButton(shown(entries[i].value(QStringLiteral("question"))));
        question->setObjectName(QStringLiteral("faqQuestion%1").arg(i));
        connect(question, &QAbstractButton::clicked, this, [this, i] { openAt(i); });

        auto *answer = new RoundedPanel(Colour::well, 6);
        answer->setObjectName(QStringLiteral("faqAnswer%1").arg(i));
        auto *answerLayout = new QVBoxLayout(answer);
        answerLayout->setContentsMargins(16, 12, 16, 12);
        auto *answerText =
            styledLabel(shown(entries[i].value(QStringLiteral("answer"))), TextSize::body, QFont::Light, Colour::text);
        answerText->setWordWrap(true);
        answerLayout->addWidget(answerText);

        body()->addWidget(question);
        body()->addWidget(answer);
        body()->addSpacing(4);
        m_questions.append(question);
        m_answers.append(answer);
    }
    body()->addStretch(1);
    // Must follow the loop: openAt() reaches only the cards already in the lists, and no answer
    // has been hidden before this call.
    openAt(0);
}

void Faqs::openAt(int index)
{
    m_open = index;
    for (int i = 0; i < m_questions.size(); ++i) {
        const bool open = i == index;
        m_questions[i]->setTextColor(open ? Colour::text : closedQuestionTone);
        m_questions[i]->setAccessibleDescription(open ? tr("Answer shown") : tr("Answer hidden"));
        m_answers[i]->setVisible(open);
    }
}
