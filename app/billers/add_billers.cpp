#include "billers/add_billers.h"

#include "billers/catalogue_widgets.h"
#include "core/failure_words.h"
#include "core/session_store.h"
#include "destinations.h"
#include "toolkit/action_feedback.h"
#include "toolkit/fetch_area.h"
#include "toolkit/focus_chain.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/secondary_page.h"
#include "toolkit/text.h"
#include "toolkit/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The biller whose cell holds the keyboard focus inside `area`, or -1.
int focusedCard(QWidget *area)
{
    auto *grid = qobject_cast<BillerGridView *>(area);
    return grid && grid->hasFocus() ? grid->currentIndex().row() : -1;
}

void focusCard(QWidget *area, int index)
{
    auto *grid = qobject_cast<BillerGridView *>(area);
    if (grid && grid->count() > 0)
        grid->focusBiller(qBound(0, index, grid->count() - 1));
}

} // namespace

AddBillers::AddBillers(ServiceClient *client, QWidget *parent) : QWidget(parent), m_client(client)
{
    setObjectName(QStringLiteral("AddBillers"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new SecondaryPage(QString());
    page->setBackHandled(true);
    connect(page, &SecondaryPage::backRequested, this,
            [this] { Navigator::of(this)->push(Destinations::build(Destination::BillProfile, m_client)); });
    layout->addWidget(page);

    auto *titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(8, 0, 0, 0);
    titleRow->addWidget(styledLabel(tr("Add Billers"), TextSize::largeTitle, QFont::DemiBold, Colour::onAccent), 1);
    m_total = styledLabel(billersTotal(), TextSize::body, QFont::Bold, Colour::onAccent);
    m_total->setObjectName(QStringLiteral("billersTotal"));
    titleRow->addWidget(m_total);
    page->header()->addLayout(titleRow);

    page->body()->setContentsMargins(8, 12, 8, 12);
    m_area = new FetchArea(tr("Unable to load biller profile!"));
    m_area->setObjectName(QStringLiteral("catalogueArea"));
    page->body()->addWidget(m_area, 1);

    m_area->follow([client] { return getBillerCatalogue(client); },
                   [this](const QList<Category> &catalogue) { return buildAllBillers(catalogue); });
}

QString AddBillers::billersTotal()
{
    return billersTotal(SessionStore::getNumberOfBillers().value_or(0));
}

QString AddBillers::billersTotal(int count)
{
    return count == 1 ? tr("1 Biller") : tr("%1 Billers").arg(count);
}

QWidget *AddBillers::buildAllBillers(const QList<Category> &catalogue)
{
    m_catalogue = catalogue;
    m_wholeCatalogue = catalogue;
    m_finder = CatalogueSearch(m_wholeCatalogue);
    auto *list = new QWidget;
    list->setObjectName(QStringLiteral("catalogueList"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(buildFinder());
    m_sectionsBox = new QWidget;
    m_sectionsBox->setObjectName(QStringLiteral("catalogueSections"));
    column->addWidget(m_sectionsBox);
    column->addStretch(1); // what the window has to spare stays below, whatever shows
    m_sections = new QVBoxLayout(m_sectionsBox);
    m_sections->setContentsMargins(0, 0, 0, 0);
    m_sections->setSpacing(8);
    m_bars.clear();
    for (int i = 0; i < m_catalogue.size(); ++i) {
        auto *bar = new CategoryBar(m_catalogue.at(i).category_name, false);
        bar->setObjectName(QStringLiteral("categoryBar"));
        connect(bar, &CategoryBar::clicked, this, [this, i] { openCategory(i); });
        m_bars.append(bar);
        m_sections->addWidget(bar);
    }
    m_sections->addStretch();
    redrawCatalogue();
    return list;
}

void AddBillers::openCategory(int position)
{
    m_openCategory = position;
    redrawCatalogue();
}

// The catalogue as the open position says: that category open under a new, empty search
// field, every other one closed. The bars themselves never change, so the page keeps its place.
void AddBillers::redrawCatalogue()
{
    if (!m_sections)
        return;
    const int position = m_openCategory;
    const int card = focusedCard(m_openSection);
    const bool focusWasInside = m_openSection && m_openSection->isAncestorOf(QApplication::focusWidget());
    if (m_openSection) {
        m_sections->removeWidget(m_openSection);
        m_openSection->hide();
        m_openSection->deleteLater();
    }
    for (int i = 0; i < m_bars.size(); ++i)
        m_bars.at(i)->setOpen(i == position);
    if (position < 0 || position >= m_catalogue.size())
        return;
    m_openSection = buildOpenSection(position);
    m_sections->insertWidget(position + 1, m_openSection);
    m_openSection->show();
    chainTabOrderAfter(m_bars.at(position), m_openSection);
    if (card >= 0)
        focusCard(m_billersArea, card);
    else if (focusWasInside)
        m_openSection->findChild<QLineEdit *>()->setFocus(Qt::OtherFocusReason);
}

// The one search: a field, and under it while it holds words, what they found in place of the
// category bars. Down goes from the field to the results, Up from the first result back to it;
// Enter (or a click) opens the result, and Enter in the field opens the first one.
QWidget *AddBillers::buildFinder()
{
    auto *finder = new QWidget;
    finder->setObjectName(QStringLiteral("catalogueFinder"));
    auto *layout = new QVBoxLayout(finder);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);

    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("catalogueSearch"));
    m_find->setPlaceholderText(tr("Search all billers"));
    m_find->setAccessibleName(tr("Search all billers"));
    m_find->setClearButtonEnabled(true);
    m_find->addAction(Icons::icon(Icons::Kind::Search, Colour::secondaryText), QLineEdit::LeadingPosition);
    m_find->installEventFilter(this);
    connect(m_find, &QLineEdit::textChanged, this, &AddBillers::findBillers);
    connect(m_find, &QLineEdit::returnPressed, this, [this] {
        if (m_results->rowCount() > 0)
            openFound(0);
    });
    layout->addWidget(m_find);

    m_found = new QWidget;
    m_found->setObjectName(QStringLiteral("catalogueResults"));
    auto *found = new QVBoxLayout(m_found);
    found->setContentsMargins(0, 0, 0, 0);
    found->setSpacing(6);
    m_foundSays = styledLabel(QString(), TextSize::subhead, QFont::DemiBold, Colour::secondaryText);
    m_foundSays->setObjectName(QStringLiteral("catalogueResultsSay"));
    m_foundSays->setWordWrap(true);
    found->addWidget(m_foundSays);

    m_results = new CatalogueResults(&m_wholeCatalogue, this);
    m_foundList = new QListView;
    m_foundList->setObjectName(QStringLiteral("catalogueResultList"));
    m_foundList->setAccessibleName(tr("Billers found"));
    m_foundList->setModel(m_results);
    m_foundList->setItemDelegate(new CatalogueResultDelegate(m_foundList));
    m_foundList->setUniformItemSizes(true); // rows are laid out and drawn only as they come into view
    m_foundList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_foundList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_foundList->setFrameShape(QFrame::NoFrame);
    m_foundList->setSpacing(1);
    m_foundList->installEventFilter(this);
    connect(m_foundList, &QListView::activated, this, [this](const QModelIndex &index) { openFound(index.row()); });
    connect(m_foundList, &QListView::clicked, this, [this](const QModelIndex &index) { openFound(index.row()); });
    found->addWidget(m_foundList);
    m_found->hide();
    layout->addWidget(m_found);
    return finder;
}

// Each keystroke looks through the names folded once; the bars come back when the field is empty.
void AddBillers::findBillers(const QString &words)
{
    const bool searching = !words.trimmed().isEmpty();
    m_sectionsBox->setVisible(!searching);
    m_found->setVisible(searching);
    if (!searching) {
        m_results->setMatches({});
        m_find->setAccessibleDescription(QString());
        return;
    }
    m_results->setMatches(m_finder.find(words));
    const int count = m_results->rowCount();
    if (count == 0)
        m_foundSays->setText(tr("No billers match \u201c%1\u201d.").arg(words.trimmed()));
    else
        m_foundSays->setText(count == 1 ? tr("1 biller found") : tr("%1 billers found").arg(count));
    // Said by a screen reader with the field, and with the list as the keyboard goes into it.
    m_find->setAccessibleDescription(m_foundSays->text());
    m_foundList->setAccessibleDescription(m_foundSays->text());
    m_foundList->setVisible(count > 0);
    // As tall as its rows, up to eight; more scroll within it.
    const int rows = qMin(count, 8);
    m_foundList->setFixedHeight(rows * (CatalogueResultDelegate::rowHeight + 2 * m_foundList->spacing()) + 6);
    if (count > 0)
        m_foundList->setCurrentIndex(m_results->index(0));
}

// The biller's category opens with every biller it holds (a search of that category still under
// way no longer applies), under an emptied field, and the biller's card takes the keyboard.
void AddBillers::openFound(int row)
{
    if (row < 0 || row >= m_results->rowCount())
        return;
    const CatalogueMatch match = m_results->matches().at(row);
    m_latestSearch.insert(match.category, ++m_searchSerial);
    m_catalogue[match.category].category_billers = m_wholeCatalogue.at(match.category).category_billers;
    m_find->clear();
    openCategory(match.category);
    auto *grid = qobject_cast<BillerGridView *>(m_billersArea.data());
    if (!grid)
        return;
    grid->focusBiller(match.biller);
    // Scrolled to once the new section has been laid out.
    QTimer::singleShot(0, grid, [grid] { grid->scrollTo(grid->currentIndex()); });
}

bool AddBillers::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == m_find && key == Qt::Key_Down && m_foundList->isVisible()) {
            m_foundList->setFocus(Qt::TabFocusReason);
            m_foundList->setCurrentIndex(m_results->index(0));
            return true;
        }
        if (watched == m_foundList && key == Qt::Key_Up && m_foundList->currentIndex().row() == 0) {
            m_find->setFocus(Qt::BacktabFocusReason);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget *AddBillers::buildOpenSection(int position)
{
    auto *section = new QWidget;
    section->setObjectName(QStringLiteral("openCategory"));
    auto *layout = new QVBoxLayout(section);
    layout->setContentsMargins(4, 8, 4, 12);
    layout->setSpacing(10);

    auto *search = new QLineEdit;
    search->setObjectName(QStringLiteral("searchField"));
    search->setPlaceholderText(tr("Search a biller in this category"));
    search->setAccessibleName(tr("Search a biller in this category"));
    search->addAction(Icons::icon(Icons::Kind::Search, Colour::secondaryText), QLineEdit::LeadingPosition);
    const QString categoryId = m_catalogue.at(position).category_id;
    connect(search, &QLineEdit::textChanged, this,
            [this, position](const QString &text) { runSearch(position, text); });
    layout->addWidget(search);

    m_billersSlot = new QVBoxLayout;
    m_billersSlot->setContentsMargins(0, 0, 0, 0);
    m_billersArea = buildBillersArea(position);
    m_billersSlot->addWidget(m_billersArea);
    layout->addLayout(m_billersSlot);
    return section;
}

QWidget *AddBillers::buildBillersArea(int position)
{
    if (m_catalogue.at(position).category_billers.isEmpty())
        return noBillers();
    return buildCatBillers(position);
}

QWidget *AddBillers::noBillers()
{
    QLabel *label = styledLabel(tr("0 billers found!"), TextSize::body, QFont::Bold, Colour::danger);
    label->setObjectName(QStringLiteral("noBillers"));
    return label;
}

BillerGridView *AddBillers::buildCatBillers(int position)
{
    auto *grid = new BillerGridView(m_client, m_catalogue.at(position).category_billers, columns);
    grid->setObjectName(QStringLiteral("billerGrid"));
    grid->setAccessibleName(tr("Billers in %1").arg(m_catalogue.at(position).category_name));
    connect(grid, &BillerGridView::billerChosen, this,
            [this, position, grid](int index) { addBiller(position, grid->billers().at(index).biller_id); });
    return grid;
}

// A new answer shows its billers in the grid on show; the grid is built again only where there
// was none (no billers, a failed search).
void AddBillers::redrawBillersArea()
{
    const int position = m_openCategory;
    if (!m_billersArea || position < 0 || position >= m_catalogue.size())
        return;
    const QList<Billers> &billers = m_catalogue.at(position).category_billers;
    if (auto *grid = qobject_cast<BillerGridView *>(m_billersArea.data()); grid && !billers.isEmpty()) {
        grid->setBillers(billers);
        return;
    }
    const int card = focusedCard(m_billersArea);
    replaceBillersArea(buildBillersArea(position));
    if (card >= 0)
        focusCard(m_billersArea, card);
}

void AddBillers::replaceBillersArea(QWidget *area)
{
    m_billersSlot->removeWidget(m_billersArea);
    m_billersArea->hide();
    m_billersArea->deleteLater();
    m_billersArea = area;
    m_billersSlot->addWidget(m_billersArea);
    m_billersArea->show();
    auto *search = m_openSection->findChild<QLineEdit *>();
    chainTabOrderAfter(search, m_billersArea);
}

// A search that failed leaves the grid of the last text; in its place the open category says what
// went wrong, with a "Try again" that searches for what the field holds then.
void AddBillers::runSearch(int position, const QString &text)
{
    const QString categoryId = m_catalogue.at(position).category_id;
    const quint64 serial = ++m_searchSerial;
    m_latestSearch.insert(position, serial);
    searchBillers(m_client, this, categoryId, text)
        .onFinished(this, [this, position, serial](const AsyncResult<QList<Category>> &r) {
            // An answer to a text the field no longer holds would show the wrong billers.
            if (m_latestSearch.value(position) != serial)
                return;
            if (r.isFailed())
                return showSearchFailure(position, FailureWords::of(r.error()));
            replaceBillers(m_catalogue, position, r.value());
            redrawBillersArea();
        });
}

void AddBillers::showSearchFailure(int position, const QString &reason)
{
    if (position != m_openCategory || !m_openSection)
        return;
    auto *failure = new FetchArea(tr("Could not search the billers."), FetchArea::SpinnerPlace::Top);
    failure->setObjectName(QStringLiteral("searchFailure"));
    auto *field = m_openSection->findChild<QLineEdit *>();
    failure->setRetry([this, position, field = QPointer<QLineEdit>(field)] {
        if (field)
            runSearch(position, field->text());
    });
    failure->showFailure(reason);
    replaceBillersArea(failure);
}

// A failure to add says so over the catalogue; the count follows the store, which holds the
// biller when the service took it although its answer could not be read.
void AddBillers::addBiller(int position, const QString &billerId)
{
    if (m_adding.contains(billerId))
        return;
    m_adding.insert(billerId);
    getCategoryBillers(m_client, this, m_catalogue.at(position).category_id, billerId)
        .onFinished(this, [this, position, billerId](const AsyncResult<QList<Category>> &result) {
            m_adding.remove(billerId);
            m_total->setText(billersTotal());
            if (result.isFailed()) {
                ActionFeedback::showFailure(this, tr("Could not add the biller."), FailureWords::of(result.error()));
                return;
            }
            replaceBillers(m_catalogue, position, result.value());
            replaceBillers(m_wholeCatalogue, position, result.value());
            m_finder = CatalogueSearch(m_wholeCatalogue);
            if (m_find)
                findBillers(m_find->text());
            openCategory(position);
        });
}
