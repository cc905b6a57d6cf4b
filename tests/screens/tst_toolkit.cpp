/*
 * Drives the navigation, dialog, animation and picture widgets of the toolkit as a user would,
 * with real key and mouse events on a shown window, and checks what ends up visible, focused,
 * painted or destroyed. Tests of screens make a Window, push pages on its Navigator and then pop,
 * replace or press keys. Things that finish through the event loop (fades, delayed deletion,
 * replies) are polled with QTRY macros, whereas plain QVERIFY and QCOMPARE mark what must already
 * hold when the call returns.
 */
#include "billers/lazy_list.h"
#include "core/service_client.h"
#include "fake_service.h"
#include "test_support.h"
#include "toolkit/animated_splash.h"
#include "toolkit/dialogs.h"
#include "toolkit/fade_in_effect.h"
#include "toolkit/fetch_area.h"
#include "toolkit/icons.h"
#include "toolkit/navigator.h"
#include "toolkit/network_image.h"
#include "toolkit/popup_route.h"
#include "toolkit/toast.h"

#include <QApplication>
#include <QBuffer>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPointer>
#include <QPushButton>
#include <QRawFont>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The icons' font, where the package puts it.
const QString kIconFontFile =
    QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// Builds a parentless page that the caller must hand on to an owner. Its button gives the page
// something that can take the focus, and both can be found by name: page("a") holds a button
// called "aButton".
QWidget *page(const QString &name)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *layout = new QVBoxLayout(w);
    auto *button = new QPushButton(name + " button", w);
    button->setObjectName(name + "Button");
    layout->addWidget(button);
    return w;
}

// Counts its paints, apart for while the screen it is on fades in.
class PaintCounter : public QWidget {
public:
    int whileFading = 0;
    int afterwards = 0;

protected:
    // The search covers the whole window, so an effect on any widget in it makes this paint count
    // as one during the fade. The conditional picks one of the two counters itself, and that one
    // is incremented.
    void paintEvent(QPaintEvent *) override { ++(window()->findChild<QGraphicsEffect *>() ? whileFading : afterwards); }
};

// A page filled with one colour.
QWidget *colouredPage(const QString &name, const QColor &colour)
{
    QWidget *w = page(name);
    // A plain child widget leaves its background unpainted by default. Without this the palette
    // colour would not show, and the page beneath would be seen even with no fade.
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    return w;
}

// Stops the fade of `screen` at `level` with the screen in place, and gives the window's pixel at
// `where`.
QColor pixelWhileFading(QWidget *window, QWidget *screen, qreal level, const QPoint &where)
{
    auto *effect = qobject_cast<FadeInEffect *>(screen->graphicsEffect());
    auto *animation = screen->findChild<QParallelAnimationGroup *>();
    if (!effect || !animation)
        return {};
    // Pausing comes first, since a running group could move the screen or change its opacity again
    // after the two values are set by hand. If there is no effect or no animation, the function
    // has already returned an invalid colour.
    animation->pause();
    screen->move(0, 0);
    effect->setOpacity(level);
    // grab() renders the window at once, so the forced level is in the picture without waiting for
    // a paint event.
    return window->grab().toImage().pixelColor(where);
}

struct Window {
    QWidget root;
    // Takes the address of root, so root has to stay declared above it: members are initialised in
    // the order of their declaration.
    Navigator *navigator = new Navigator(&root);
    Window()
    {
        root.resize(855, 645);
        // No layout ties the navigator to the window, so it gets the same size by hand. Tests
        // compare pages with its rect().
        navigator->resize(855, 645);
        root.show();
        // Focus and painting depend on a window that is really on screen, so the constructor waits
        // for that before a test pushes its pages.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }
};

} // namespace

// Widgets that a test expects to disappear are held in a QPointer, which turns null when the
// object is destroyed, so asking about them afterwards is valid. Raw pointers are used for those
// that stay alive through the checks.
class tst_toolkit : public QObject {
    Q_OBJECT
private slots:
    void pagesCoverWhatLiesBeneath()
    {
        Window w;
        QWidget *first = page("first");
        w.navigator->push(first);
        QPointer<QWidget> second = page("second");
        w.navigator->push(second);
        // The covered page is hidden but not destroyed: the same object has to be visible again
        // after the pop.
        QVERIFY(!first->isVisible());
        QVERIFY(second->isVisible());
        QCOMPARE(second->geometry(), w.navigator->rect());

        QVERIFY(w.navigator->pop());
        QVERIFY(first->isVisible());
        QTRY_VERIFY(second.isNull());
        QVERIFY(!w.navigator->pop()); // the last route stays
        QCOMPARE(w.navigator->depth(), 1);
    }

    // Covered restorable screens past the nearest few give way to stand-ins, and come back fresh
    // when they would show again, in their place in the stack, under a popup too.
    void coveredRestorableRoutesSleepAndWakeInTheirPlace()
    {
        Window w;
        w.navigator->push(page("bottom"));
        int built = 0;
        auto restorable = [&](const QString &name) {
            // The first page is made by the same function that remakes it later, so `built` counts
            // first builds and wakings alike.
            auto rebuild = [&built, name] {
                ++built;
                return page(name);
            };
            w.navigator->pushRestorable(rebuild(), rebuild);
        };
        restorable("a");
        QPointer<QWidget> a = w.navigator->top();
        restorable("b");
        w.navigator->push(page("detail")); // not restorable: neither counted nor put to sleep
        restorable("c");
        QVERIFY(!a.isNull());
        restorable("d");
        QTRY_VERIFY(a.isNull()); // "a" lies under three restorable screens now
        // Sleeping does not shorten the stack: bottom, a, b, detail, c and d make six, although
        // the widget of "a" is gone. Four builds so far, one for each restorable screen.
        QCOMPARE(w.navigator->depth(), 6);
        QCOMPARE(built, 4);

        for (const QString name : {"d", "c", "detail", "b"}) {
            QCOMPARE(w.navigator->top()->objectName(), name);
            QVERIFY(w.navigator->pop());
        }
        QWidget *woken = w.navigator->top();
        QCOMPARE(woken->objectName(), QString("a"));
        // Only "a" had been put to sleep, so popping four screens costs one rebuild, the fifth.
        // "b" had just two restorable screens above it and kept its widget.
        QCOMPARE(built, 5);
        QVERIFY(woken->isVisible());
        QCOMPARE(woken->geometry(), w.navigator->rect());
        // The focus must land in the rebuilt page, as its old button was destroyed along with the
        // old widget.
        QVERIFY(woken->findChild<QPushButton *>("aButton")->hasFocus());

        // A popup above a sleeping screen wakes it, beneath the popup.
        auto *popup = new PopupRoute(page("card"));
        w.navigator->push(popup);
        for (const QString name : {"e", "f", "g"})
            restorable(name);
        // Looks for the page by name, since `woken` may dangle once the screen has gone to sleep
        // again.
        QTRY_VERIFY(!w.navigator->findChild<QWidget *>("a"));
        for (int i = 0; i < 3; ++i)
            QVERIFY(w.navigator->pop());
        QCOMPARE(w.navigator->top(), popup);
        QWidget *beneath = w.navigator->findChild<QWidget *>("a");
        QVERIFY(beneath && beneath->isVisible());
        // Sibling widgets are stacked in the order of children(), the later ones on top. A screen
        // rebuilt under the popup would by default be added last and cover it, so its place has to
        // be put right.
        const QObjectList order = w.navigator->children();
        QVERIFY(order.indexOf(beneath) < order.indexOf(popup));
        // Five builds before the popup, three for e, f and g, and one more for waking "a" make
        // nine.
        QCOMPARE(built, 9);
    }

    void replaceDisposesTheOldRouteAfterItsTransition()
    {
        Window w;
        QPointer<QWidget> welcome = page("welcome");
        w.navigator->push(welcome);
        QWidget *next = page("next");
        w.navigator->replace(next, Navigator::Transition::SlideFromLeftFade);
        QCOMPARE(w.navigator->depth(), 1);
        QCOMPARE(w.navigator->top(), next);
        // The depth is 1 at once, but the old page may live on until its transition ends, hence
        // the polling.
        QTRY_VERIFY(welcome.isNull());
        QTRY_COMPARE(next->pos(), QPoint(0, 0));
    }

    void aSlidingScreenIsDrawnOnceForItsFade()
    {
        Window w;
        w.navigator->push(page("welcome"));
        QWidget *next = page("next");
        auto *counter = new PaintCounter;
        // A bare widget has no size hint. The minimum makes sure it has an area to paint, without
        // which neither counter would move.
        counter->setMinimumSize(100, 100);
        next->layout()->addWidget(counter);
        w.navigator->replace(next, Navigator::Transition::SlideFromLeftFade);
        QVERIFY(next->graphicsEffect());
        QTRY_VERIFY(!next->graphicsEffect());
        // Shows that the live widget is painted once the effect is gone. It also keeps the limit
        // on `whileFading` from passing merely because the counter was never drawn.
        QTRY_VERIFY(counter->afterwards > 0);
        // Each step of the slide used to draw the whole screen again.
        QVERIFY2(counter->whileFading <= 1, qPrintable(QString::number(counter->whileFading)));
    }

    // A screen a quarter faded in over a red page shows a quarter of its blue: whether it is
    // faded as a picture over any page, or drawn as it is with a splash page drawing itself over
    // it (and then no picture of the screen is held).
    void aFadingScreenBlendsWithWhatLiesBeneath_data()
    {
        QTest::addColumn<bool>("beneathIsSplash");
        QTest::newRow("a page beneath") << false;
        QTest::newRow("a splash page beneath") << true;
    }
    void aFadingScreenBlendsWithWhatLiesBeneath()
    {
        QFETCH(bool, beneathIsSplash);
        const QColor red = Theme::danger();
        const QColor blue = Theme::link();
        Window w;
        QWidget *next = colouredPage("next", blue);
        if (beneathIsSplash) {
            // The splash itself brings in the page that its function returns, so this case has no
            // replace() call and waits for the fade to begin instead.
            auto *splash = new AnimatedSplash(new QLabel("Welcome"), AnimatedSplash::Entrance::Grow, 1, 0,
                                              [next] { return next; });
            splash->setBackground(Colour::danger);
            w.navigator->push(splash);
            QTRY_VERIFY(next->graphicsEffect());
        } else {
            w.navigator->push(colouredPage("welcome", red));
            w.navigator->replace(next, Navigator::Transition::SlideFromLeftFade);
        }
        const QColor seen = pixelWhileFading(&w.root, next, 0.25, QPoint(10, 10));
        // At opacity 0.25 a channel is one part screen to three parts page beneath. With 200
        // beneath and 40 over, that is (600 + 40) / 4 = 160. The tolerance of 2 below allows for
        // rounding in the blend.
        const auto quarterOfBlue = [&](int beneath, int over) { return (3 * beneath + over) / 4; };
        QVERIFY2(qAbs(seen.red() - quarterOfBlue(red.red(), blue.red())) <= 2
                     && qAbs(seen.green() - quarterOfBlue(red.green(), blue.green())) <= 2
                     && qAbs(seen.blue() - quarterOfBlue(red.blue(), blue.blue())) <= 2,
                 qPrintable(seen.name()));
        auto *effect = qobject_cast<FadeInEffect *>(next->graphicsEffect());
        QCOMPARE(effect->holdsPicture(), !beneathIsSplash);
    }

    void popupLeavesThePageVisibleAndEscapeClosesOnlyIt()
    {
        Window w;
        QWidget *base = page("base");
        w.navigator->push(base);
        auto *card = page("card");
        QPointer<PopupRoute> popup = new PopupRoute(card);
        w.navigator->push(popup);
        QVERIFY(base->isVisible());
        QVERIFY(card->isVisible());
        QCOMPARE(popup->accessibleName(), QString("Popup dialog open"));

        // The keyboard stays inside the popup.
        base->findChild<QPushButton *>()->setFocus();
        // The focus was asked for by a button on the page beneath, yet it has to end up inside the
        // card.
        QVERIFY(card->isAncestorOf(QApplication::focusWidget()));

        QVERIFY(w.navigator->escape());
        QTRY_VERIFY(popup.isNull());
        QVERIFY(!w.navigator->escape()); // a page is never closed by Escape
        QCOMPARE(w.navigator->top(), base);
    }

    void barrierTapClosesButCardTapDoesNot()
    {
        Window w;
        w.navigator->push(page("base"));
        QWidget *card = page("card");
        QPointer<PopupRoute> popup = new PopupRoute(card);
        popup->setCardFraction(0.5, 0.5);
        w.navigator->push(popup);
        // The click goes straight to the popup, even at a point covered by the card, so the popup
        // has to tell by position whether the barrier was hit.
        QTest::mouseClick(popup, Qt::LeftButton, {}, card->geometry().center());
        QVERIFY(popup);
        QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(popup.isNull());
    }

    void backActionPopsPagesAndClosesDialogsFirst()
    {
        Window w;
        w.navigator->push(page("first"));
        w.navigator->push(page("second"));
        QPointer<ModalLayer> progress = Dialogs::showProgress(w.navigator->top(), "Processing payment...");
        // back() returns true although nothing is popped: true means that the request was dealt
        // with. The unchanged depth shows that the page under the dialog was not closed in its
        // stead.
        QVERIFY(w.navigator->back()); // swallowed: the progress dialog cannot be dismissed
        QVERIFY(progress);
        QCOMPARE(w.navigator->depth(), 2);
        QTest::mouseClick(progress, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(progress);
        progress->deleteLater();
        QTRY_VERIFY(progress.isNull());
        QVERIFY(w.navigator->back());
        QCOMPARE(w.navigator->depth(), 1);
    }

    void messageDialogClosesOnATapOutside()
    {
        Window w;
        w.navigator->push(page("base"));
        QPointer<ModalLayer> dialog =
            Dialogs::showMessage(w.navigator->top(), Icons::Kind::CheckCircle, Colour::success, "Done!");
        const auto labels = dialog->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *l) { return l->text() == "Done!"; }));
        QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(3, 3));
        QTRY_VERIFY(dialog.isNull());
    }

    // Enter presses the focused push or tool button of any page, and Enter in a question presses
    // the button that has the focus.
    void enterPressesTheFocusedButton()
    {
        Window w;
        // This variable hides the page() helper within the test. The page has no layout, so the
        // tool button is moved down to keep it clear of the push button.
        auto *page = new QWidget;
        auto *push = new QPushButton("Save", page);
        auto *tool = new QToolButton(page);
        tool->move(0, 60);
        w.navigator->push(page);
        int pushed = 0, tooled = 0;
        QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
        QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
        push->setFocus();
        QTest::keyClick(push, Qt::Key_Return);
        tool->setFocus();
        QTest::keyClick(tool, Qt::Key_Enter);
        // With Ctrl held, Return must not press the button. That is why `tooled` is 1 and not 2
        // after two key clicks.
        QTest::keyClick(tool, Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(pushed, 1);
        QCOMPARE(tooled, 1);

        int chosen = -1;
        // The last argument gives the focus to button 1, "Yes". Return is then sent to whatever
        // has the focus, so a result of 1 proves both the initial focus and the key handling.
        Dialogs::showChoice(
            page, "Sure?", {"No", "Yes"}, [&](int i) { chosen = i; }, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(chosen, 1);
    }

    void choiceReportsTheButtonAndEscapeMeansTheFirst()
    {
        Window w;
        w.navigator->push(page("base"));
        int chosen = -1;
        Dialogs::showChoice(w.navigator->top(), "Sure?", {"No", "Yes"}, [&](int i) { chosen = i; });
        QPushButton *yes = nullptr;
        for (auto *b : w.navigator->findChildren<QPushButton *>())
            if (b->text() == "Yes")
                yes = b;
        QVERIFY(yes);
        QTest::mouseClick(yes, Qt::LeftButton);
        QCOMPARE(chosen, 1);

        // Back to a value that is no button's index, so that the 0 expected below can only come
        // from the second question.
        chosen = -1;
        Dialogs::showChoice(w.navigator->top(), "Sure?", {"No", "Yes"}, [&](int i) { chosen = i; });
        QVERIFY(w.navigator->escape());
        QCOMPARE(chosen, 0);
    }

    void toastShowsForItsDuration()
    {
        Window w;
        w.navigator->push(page("base"));
        QPointer<QWidget> bar = Toast::show(w.navigator->top(), "Logging in...", 300);
        QVERIFY(bar && bar->isVisible());
        // The cast is unchecked and relies on the toast being a QLabel. A toast built from another
        // widget would need this line changed too.
        QCOMPARE(static_cast<QLabel *>(bar.data())->text(), QString("Logging in..."));
        QCOMPARE(bar->geometry().bottom(), w.navigator->rect().bottom());
        QTRY_VERIFY_WITH_TIMEOUT(bar.isNull(), 1000);
    }

    void fetchAreaFollowsItsTask()
    {
        FetchArea area("Unable to load calendar! Try Again!");
        Task<QString> ok;
        area.follow(ok, [](const QString &text) { return new QLabel(text); });
        QCOMPARE(area.showing(), FetchArea::Showing::Pending);
        ok.succeed("loaded");
        QTRY_COMPARE(area.showing(), FetchArea::Showing::Content);
        QCOMPARE(static_cast<QLabel *>(area.content())->text(), QString("loaded"));

        Task<QString> broken;
        area.follow(broken, [](const QString &text) { return new QLabel(text); });
        broken.fail("refused");
        QTRY_COMPARE(area.showing(), FetchArea::Showing::Failure);
        // The user sees the text given to the area's constructor, not the task's own reason,
        // "refused".
        QCOMPARE(area.findChild<QLabel *>("fetchFailure")->text(), QString("Unable to load calendar! Try Again!"));
    }

    void logosAreDownloadedOncePerRun()
    {
        ScratchStore store;
        QImage logo(8, 8, QImage::Format_ARGB32);
        logo.fill(Qt::red);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        FakeService service;
        // The lambda copies `png`, so it must be created after save() has filled the array through
        // the buffer.
        service.on("GET", "/media/logo.png", [png](const FakeService::Request &) {
            return FakeService::Response{200, png, "image/png"};
        });
        service.on("GET", "/media/broken.png", 200, "not a picture");
        ServiceClient client(service.baseUrl());
        const QString address = service.baseUrl().toString() + "/media/logo.png";

        NetworkImage first(&client, address, {100, 50});
        // Made before the event loop has run, so the first picture cannot have arrived yet: two
        // requests for one address must share a download while it is under way. `later` checks the
        // other case, where it is already complete.
        NetworkImage second(&client, address, {100, 50});
        QTRY_VERIFY(!first.showsPlaceholder() && !second.showsPlaceholder());
        NetworkImage later(&client, address, {100, 50});
        QTRY_VERIFY(!later.showsPlaceholder());
        QCOMPARE(service.requestsTo("/media/logo.png").size(), 1);
        QVERIFY(!service.requestsTo("/media/logo.png").first().hasHeader("authorization"));

        NetworkImage none(&client, "no_media", {100, 50});
        NetworkImage broken(&client, service.baseUrl().toString() + "/media/broken.png", {100, 50});
        // Counts the logo's request as well, so this waits for the one to broken.png. "no_media"
        // must cause none, which the final total of 2 confirms.
        QVERIFY(service.waitForRequests(2));
        // The placeholder is also the starting state, so there is no change to poll for. The pause
        // gives the bad reply time to be handled and a surplus request time to turn up.
        QTest::qWait(100);
        QVERIFY(none.showsPlaceholder());
        QVERIFY(broken.showsPlaceholder());
        QCOMPARE(service.requests().size(), 2);
    }

    // Deleting a list whose row holds the focus moves the focus while the list is half gone; the
    // list must not hear of it (the sanitizer build reports the read of its freed rows).
    void lazyListGoesWithAFocusedRow()
    {
        Window w;
        auto *list = new LazyList(
            40, [](int index) { return new QPushButton(QString::number(index)); }, &w.root);
        list->resize(300, 200);
        // A child added to a window that is already shown stays hidden until it is shown itself,
        // and a row in a hidden list could not take the focus.
        list->show();
        list->reset(3);
        QPointer<QWidget> button = list->row(1);
        QVERIFY(button);
        button->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), button.data());
        delete list;
        // Checked without polling: deleting the list destroys its rows before `delete` returns.
        QVERIFY(!button);
    }

    void drawnIconsAreDrawnInTheirColourOnly()
    {
        // Walks the enum by number, so the kinds from Menu to Info must stay contiguous. A kind
        // placed outside that range would go untested.
        for (int kind = int(Icons::Kind::Menu); kind <= int(Icons::Kind::Info); ++kind) {
            const QImage image = Icons::icon(Icons::Kind(kind), Colour::danger).pixmap(48, 48).toImage();
            int painted = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor pixel = image.pixelColor(x, y);
                    // Smoothed edges are partly transparent, and their colour is less exact after
                    // rounding, so only pixels at least half opaque are judged.
                    if (pixel.alpha() < 128)
                        continue;
                    ++painted;
                    QVERIFY2(pixel.red() > 150 && pixel.green() < 60,
                             qPrintable(QString("icon %1 at %2,%3").arg(kind).arg(x).arg(y)));
                }
            }
            // Without this an icon that draws nothing would pass, as the colour check would never
            // run. The bar is low: just over 20 of the 2304 pixels in a 48 by 48 image.
            QVERIFY2(painted > 20, qPrintable(QString("icon %1 is empty").arg(kind)));
        }
    }

    // Without the font, or for a character it lacks, an icon is left blank rather than drawn as
    // the font's "missing" box.
    void glyphsTheFontCannotGiveAreLeftBlank_data()
    {
        QTest::addColumn<QString>("fontFile");
        QTest::addColumn<char32_t>("codepoint");
        QTest::newRow("no font file") << "/nonexistent/MaterialIcons-Regular.ttf" << char32_t(0xe5d2);
        QTest::newRow("no such glyph") << kIconFontFile << char32_t('A');
    }
    void glyphsTheFontCannotGiveAreLeftBlank()
    {
        QFETCH(QString, fontFile);
        QFETCH(char32_t, codepoint);
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image it draws on is compared.
            QPainter painter(&image);
            Icons::paintGlyph(&painter, QRawFont(fontFile, 24), codepoint, Qt::red, image.rect());
        }
        QImage blank(image.size(), image.format());
        // A new QImage holds uninitialised pixels, so the reference must be cleared before it can
        // serve as the blank picture.
        blank.fill(Qt::transparent);
        QCOMPARE(image, blank);
    }
};

// Supplies main(), which runs the private slots as tests and repeats those with a matching _data
// slot once per row. The class is declared in a .cpp file, so its moc output has to be included
// after it.
QTEST_MAIN(tst_toolkit)
#include "tst_toolkit.moc"
