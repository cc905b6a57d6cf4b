/*
 * Draws the row of round buttons at the foot of a main screen from one constant table and turns a
 * tap into a navigation. The constructor makes a button from each table row, stores the row's key
 * on it as a dynamic property and ties its click to the row's destination. button() later finds a
 * button through that same property, so the key links the marking, the look-up and the object
 * name. The current key is compared only at construction, so the marking stays as built.
 */
#include "shell/bottom_bar.h"

#include "destinations.h"
#include "toolkit/navigator.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

constexpr int kBarHeight = 64;
constexpr int kCircle = 44;   // the round button's circle
constexpr int kRingGap = 2;   // the bar's ground between the circle and the focus ring
constexpr int kRingWidth = 2; // the focus ring
// The widget is larger than its circle so that the ring has room inside it: 44 + 2 * (2 + 2) = 52.
constexpr int kSide = kCircle + 2 * (kRingGap + kRingWidth);

// A round button with a packaged picture in its middle, on a teal or a white circle. With the
// keyboard's focus a ring goes round it, apart from the circle: a ring touching the circle would
// have to show against the teal (or the white) and the bar's ground at once, and in the dark
// scheme no colour does both.
class RoundPictureButton : public QAbstractButton {
public:
    RoundPictureButton(const QString &resource, int side, bool current)
        : m_picture(resource), m_side(side), m_current(current)
    {
        setFixedSize(kSide, kSide);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QRectF outer(rect());
        if (hasFocus()) {
            painter.setPen(QPen(Theme::focusRing(), kRingWidth));
            painter.setBrush(Qt::NoBrush);
            // A pen straddles its path, so the ellipse is drawn in by half the pen's width. With 1
            // on each side the stroke of 2 covers the outermost 2 pixels and is not cut off at the
            // widget's edge.
            const qreal half = kRingWidth / 2.0;
            painter.drawEllipse(outer.adjusted(half, half, -half, -half));
        }
        // The inset of 4 applies with or without focus, so the circle keeps its 44 pixels and does
        // not jump when the ring appears.
        const qreal inset = kRingWidth + kRingGap;
        const QRectF circle = outer.adjusted(inset, inset, -inset, -inset);
        painter.setPen(QPen(Theme::divider(), 1));
        painter.setBrush(m_current ? Theme::secondaryAccent() : Theme::onAccent());
        painter.drawEllipse(circle);
        // The pressed shade goes over the circle but before the picture, which therefore is not
        // shaded.
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::shade());
            painter.drawEllipse(circle);
        }
        // Lining up the two centres places the picture: for a side of 25 they are (25, 25) and
        // (12, 12), so it starts at (13, 13). The picture is scaled to this square whatever its
        // own size.
        const QRect box(QPoint(0, 0), QSize(m_side, m_side));
        painter.drawPixmap(QRect(rect().center() - box.center(), box.size()), m_picture);
    }

private:
    QPixmap m_picture;
    int m_side;
    bool m_current;
};

struct MainScreenButton {
    const char *key;
    Destination destination;
    const char *toolTip;
    const char *picture;
    int side;
};

// The tooltips are only marked for translation here and are translated by tr() in the constructor.
// The context "BottomBar" must stay the class's name, or tr() would not find them.
constexpr MainScreenButton buttons[] = {
    {"pay", Destination::Payments, QT_TRANSLATE_NOOP("BottomBar", "Payments"), ":/assets/images/pay.png", 25},
    {"wallet", Destination::Wallet, QT_TRANSLATE_NOOP("BottomBar", "Orvo Wallet"), ":/assets/images/wallet.png", 22},
    {"bill", Destination::BillProfile, QT_TRANSLATE_NOOP("BottomBar", "Bill Profile"), ":/assets/images/bill.png", 24},
    {"calendar", Destination::Calendar, QT_TRANSLATE_NOOP("BottomBar", "Calendar"), ":/assets/images/calendar.png", 24},
};

} // namespace

BottomBar::BottomBar(ServiceClient *client, const QString &current, QWidget *parent)
    : QWidget(parent), m_client(client), m_current(current)
{
    setObjectName(QStringLiteral("bottomBar"));
    setFixedHeight(kBarHeight);
    auto *row = new QHBoxLayout(this);
    // The margins above and below are (64 - 52) / 2 = 6, which leaves the buttons exactly their
    // fixed height.
    row->setContentsMargins(12, (kBarHeight - kSide) / 2, 12, (kBarHeight - kSide) / 2);
    row->addStretch(1);
    for (const MainScreenButton &d : buttons) {
        const QString key = QString::fromLatin1(d.key);
        auto *button = new RoundPictureButton(QString::fromLatin1(d.picture), d.side, key == current);
        button->setObjectName(key + QStringLiteral("Button"));
        button->setProperty("destination", key);
        button->setProperty("current", key == current);
        button->setToolTip(tr(d.toolTip));
        button->setAccessibleName(button->toolTip());
        // The first build makes the screen to show now; the second function lets the navigator
        // build it again. That one holds the client itself and not the bar, so it does not depend
        // on the bar still existing.
        connect(button, &QAbstractButton::clicked, this, [this, where = d.destination] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushRestorable(Destinations::build(where, m_client),
                                          [where, client = m_client] { return Destinations::build(where, client); });
        });
        row->addWidget(button);
        row->addStretch(1);
    }
}

QAbstractButton *BottomBar::button(const QString &key) const
{
    // The look-up goes through the children rather than a stored list, so a button added to the
    // bar is found once it carries the property.
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->property("destination").toString() == key)
            return b;
    }
    return nullptr;
}

void BottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::ground());
    // The divider takes the top pixel row and comes after the ground, which would otherwise cover
    // it.
    painter.fillRect(QRect(0, 0, width(), 1), Theme::divider());
}
