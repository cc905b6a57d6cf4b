#include "toolkit/icons.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>

#include <algorithm>
#include <utility>

namespace {

// The Material Icons font of Debian's fonts-material-design-icons-iconfont.
const char kFontFile[] = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

// The pixel size the font is read at: its icons are drawn on a 24 x 24 grid, the em square
// standing on the baseline, and scaled to the box they are given.
constexpr qreal kGrid = 24;

// Each kind's glyph in the font, by the icon's Material name.
using Icons::Kind;
constexpr std::pair<Kind, char32_t> kGlyphs[] = {
    {Kind::Menu, 0xe5d2},           // menu
    {Kind::Mail, 0xe0e1},           // mail_outline
    {Kind::Bell, 0xe7f4},           // notifications
    {Kind::Account, 0xe853},        // account_circle
    {Kind::Pencil, 0xe3c9},         // edit
    {Kind::QuestionAnswer, 0xe8af}, // question_answer
    {Kind::AppSettings, 0xe8b8},    // settings
    {Kind::ContactPhone, 0xe0cf},   // contact_phone
    {Kind::Logout, 0xe9ba},         // logout
    {Kind::Bank, 0xe84f},           // account_balance
    {Kind::CreditCard, 0xe870},     // credit_card
    {Kind::Add, 0xe145},            // add
    {Kind::Phone, 0xe0cd},          // phone
    {Kind::ArrowBack, 0xe5c4},      // arrow_back
    {Kind::Check, 0xe5ca},          // check
    {Kind::AlarmClock, 0xe855},     // alarm
    {Kind::Launch, 0xe895},         // launch
    {Kind::Calendar, 0xebcc},       // calendar_month
    {Kind::Delete, 0xe92e},         // delete_outline
    {Kind::Search, 0xe8b6},         // search
    {Kind::DropDown, 0xe5c5},       // arrow_drop_down
    {Kind::Lock, 0xe897},           // lock
    {Kind::Eye, 0xe8f4},            // visibility
    {Kind::EyeOff, 0xe8f5},         // visibility_off
    {Kind::Error, 0xe000},          // error
    {Kind::Close, 0xe5cd},          // close
    {Kind::CheckCircle, 0xe86c},    // check_circle
    {Kind::Wallet, 0xe850},         // account_balance_wallet
    {Kind::Info, 0xe88f},           // info_outline
};

char32_t codepoint(Kind kind)
{
    const auto *glyph = std::ranges::find(kGlyphs, kind, &std::pair<Kind, char32_t>::first);
    return glyph == std::end(kGlyphs) ? 0 : glyph->second;
}

// Read the first time an icon is painted. It is kept to the end of the process, so that its font
// engine does not outlive the application's font machinery at exit.
const QRawFont &iconFont()
{
    static const QRawFont *const font = [] {
        auto *loaded = new QRawFont(QString::fromLatin1(kFontFile), kGrid);
        if (!loaded->isValid())
            qWarning("Cannot read the icons' font %s; icons are left blank", kFontFile);
        return loaded;
    }();
    return *font;
}

class GlyphIconEngine : public QIconEngine {
public:
    GlyphIconEngine(Icons::Kind kind, Colour role) : m_kind(kind), m_role(role) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        QColor color = Theme::colour(m_role);
        if (mode == QIcon::Disabled)
            color.setAlphaF(color.alphaF() * 0.38);
        Icons::paint(painter, m_kind, color, rect);
    }
    // The default pixmap is not cleared first, so an icon would be drawn over stray memory.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return pixmap;
    }
    QIconEngine *clone() const override { return new GlyphIconEngine(m_kind, m_role); }

private:
    Icons::Kind m_kind;
    Colour m_role;
};

} // namespace

namespace Icons {

QIcon icon(Kind kind, Colour role)
{
    return QIcon(new GlyphIconEngine(kind, role));
}

void paint(QPainter *painter, Kind kind, const QColor &color, const QRectF &box)
{
    paintGlyph(painter, iconFont(), codepoint(kind), color, box);
}

void paintGlyph(QPainter *painter, const QRawFont &font, char32_t codepoint, const QColor &color, const QRectF &box)
{
    // A character the font lacks would be drawn as its "missing" box; a font not loaded has none.
    if (!font.supportsCharacter(codepoint))
        return;
    const QList<quint32> glyphs = font.glyphIndexesForString(QString::fromUcs4(&codepoint, 1));
    const QPainterPath glyph = font.pathForGlyph(glyphs.value(0));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(box.width(), box.height());
    painter->translate(box.center() - QPointF(side / 2, side / 2));
    painter->scale(side / font.pixelSize(), side / font.pixelSize());
    painter->translate(0, font.ascent());
    painter->fillPath(glyph, color);
    painter->restore();
}

} // namespace Icons

IconLabel::IconLabel(Icons::Kind kind, Colour role, int side, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_role(role), m_side(side)
{
}

void IconLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box(QPointF(width() - m_side, height() - m_side) / 2, QSizeF(m_side, m_side));
    Icons::paint(&painter, m_kind, Theme::colour(m_role), box);
}
