#pragma once

#include "core/async_result.h"
#include "models/catalogue_search.h"
#include "models/category.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>

class BillerGridView;
class CatalogueResults;
class CategoryBar;
class FetchArea;
class QLabel;
class QLineEdit;
class QListView;
class QVBoxLayout;
class ServiceClient;

// The catalogue from which the user adds billers: one bar per category, one category open at a
// time with a search field and a grid of its billers; a tap on a biller adds it at once (and a
// biller takes no further tap until the service has answered its add). Above the bars, one search
// looks through every category's billers at once, in the client; choosing what it found opens
// that biller's category with the biller's cell in sight and the keyboard on it.
class AddBillers : public QWidget {
    Q_OBJECT
public:
    explicit AddBillers(ServiceClient *client, QWidget *parent = nullptr);

    // "1 Biller", "N Billers": the stored number of billers, 0 when none is stored.
    static QString billersTotal();
    static QString billersTotal(int count);

    static constexpr int columns = 6;

    const QList<Category> &catalogue() const { return m_catalogue; }

private:
    QWidget *buildAllBillers(const QList<Category> &catalogue);
    QWidget *buildFinder();
    void findBillers(const QString &words);
    void openFound(int row);
    bool eventFilter(QObject *watched, QEvent *event) override;
    QWidget *buildOpenSection(int position);
    QWidget *buildBillersArea(int position);
    QWidget *noBillers();
    BillerGridView *buildCatBillers(int position);
    // Opens the category at `position` (closing the one open) and redraws the catalogue.
    void openCategory(int position);
    void redrawCatalogue();
    void redrawBillersArea();
    void replaceBillersArea(QWidget *area);
    // Searches the category at `position` and shows the answer, unless a later search of that
    // category has been sent meanwhile: then the answer is dropped.
    void runSearch(int position, const QString &text);
    void showSearchFailure(int position, const QString &reason);
    void addBiller(int position, const QString &billerId);

    ServiceClient *m_client;
    int m_openCategory = 0;

    QList<Category> m_catalogue;
    // Every category's billers as the catalogue answer and the adds since gave them, not narrowed
    // by the categories' own searches: what the one search looks through.
    QList<Category> m_wholeCatalogue;
    CatalogueSearch m_finder;
    QLineEdit *m_find = nullptr;
    QWidget *m_found = nullptr;
    QLabel *m_foundSays = nullptr;
    QListView *m_foundList = nullptr;
    CatalogueResults *m_results = nullptr;
    QWidget *m_sectionsBox = nullptr;
    QLabel *m_total = nullptr;
    FetchArea *m_area = nullptr;
    QVBoxLayout *m_sections = nullptr;
    QList<CategoryBar *> m_bars;
    QPointer<QWidget> m_openSection;
    QPointer<QWidget> m_billersArea;
    QVBoxLayout *m_billersSlot = nullptr;
    QHash<int, quint64> m_latestSearch;
    QSet<QString> m_adding; // billers whose add has not been answered: a press on them sends nothing
    quint64 m_searchSerial = 0;
};
