/*
 * Lays out one round picture button for each row of a fixed table and opens that row's screen on a
 * tap. The key in the row ties things together: it marks the current button, names the widget and
 * is stored as a property, by which button() finds it again. Taps go to the Navigator above the
 * bar, and without one they do nothing.
 */
#include "shell/my_bottom_bar.h"

#include "destinations.h"
#include "toolkit/navigator.h"
#include "toolkit/theme.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QPainter>

namespace {

// A round button with a packaged picture in its middle, on a teal or a white circle.
class RoundPictureButton : public QAbstractButton {
public:
    RoundPictureButton(const QString &resource, int side, bool current)
        : m_picture(resource), m_side(side), m_current(current)
    {
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The 2 px inset turns the 48 px square into a 44 px circle, which leaves room for the
        // outer half of the focus pen.
        const QRectF circle = QRectF(rect()).adjusted(2, 2, -2, -2);
        painter.setPen(hasFocus() ? QPen(Theme::focusRing, 2) : QPen(Theme::hairline, 1));
        painter.setBrush(m_current ? Theme::teal : Theme::pictureGround);
        painter.drawEllipse(circle);
        // The pressed shade goes over the circle but under the picture, so the picture keeps its
        // own colours.
        if (isDown()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::pressedShade);
            painter.drawEllipse(circle);
        }
        // Subtracting the two centres gives the top left corner. For a side of 25 that is 23 - 12
        // = 11, so the picture covers pixels 11 to 35 of the 48.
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

// The order of the rows is the order on the bar. The last value is the side in pixels at which the
// picture is drawn.
constexpr MainScreenButton buttons[] = {
    {"pay", Destination::Payments, "Payments", ":/assets/images/pay.png", 25},
    {"wallet", Destination::Wallet, "Orvo Wallet", ":/assets/images/wallet.png", 22},
    {"bill", Destination::BillProfile, "Bill Profile", ":/assets/images/bill.png", 24},
    {"calendar", Destination::Calendar, "Calendar", ":/assets/images/calendar.png", 24},
};

} // namespace

MyBottomBar::MyBottomBar(ServiceClient *client, const QString &current, QWidget *parent)
    : QWidget(parent), m_client(client), m_current(current)
{
    setObjectName(QStringLiteral("myBottomBar"));
    setFixedHeight(64);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 12, 8);
    // One stretch before the first button and one after each button share the spare width equally,
    // so the gaps match at any window width.
    row->addStretch(1);
    for (const MainScreenButton &d : buttons) {
        const QString key = QString::fromLatin1(d.key);
        auto *button = new RoundPictureButton(QString::fromLatin1(d.picture), d.side, key == current);
        button->setObjectName(key + QStringLiteral("Button"));
        button->setProperty("destination", key);
        button->setProperty("current", key == current);
        button->setToolTip(QString::fromLatin1(d.toolTip));
        button->setAccessibleName(button->toolTip());
        // The page is built at once for the push, and a second builder goes along to make it anew
        // later. That builder copies the client pointer instead of capturing this, so it does not
        // depend on the bar still existing.
        connect(button, &QAbstractButton::clicked, this, [this, where = d.destination] {
            if (Navigator *navigator = Navigator::of(this))
                navigator->pushRestorable(Destinations::build(where, m_client),
                                          [where, client = m_client] { return Destinations::build(where, client); });
        });
        row->addWidget(button);
        row->addStretch(1);
    }
}

QAbstractButton *MyBottomBar::button(const QString &key) const
{
    // This local list hides the table of the same name. The search goes by the "destination"
    // property, so an unknown key ends in nullptr.
    const auto buttons = findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons) {
        if (b->property("destination").toString() == key)
            return b;
    }
    return nullptr;
}

void MyBottomBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Theme::pageBody);
    painter.fillRect(QRect(0, 0, width(), 1), Theme::hairline);
}
