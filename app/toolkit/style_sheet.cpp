#include "toolkit/style_sheet.h"

#include "toolkit/theme.h"

#include <algorithm>

namespace {

// The looks several screens share, chosen with setLook(widget, "name"); the colour of a link's
// text is its tone.
constexpr QStringView kSharedLooks =
    // A text link that acts like a button.
    u"QPushButton[look=\"link\"] { border: none; padding: 4px 6px; background: transparent; }"
    "QPushButton[look=\"link\"]:hover { text-decoration: underline; }"
    "QPushButton[look=\"link\"]:focus { text-decoration: underline; background: @shade; border-radius: 4px; }"
    // The text buttons of a dialog.
    "QPushButton[look=\"textButton\"] { color: @accent; font-size: @body; padding: 6px 14px; border: none; }"
    "QPushButton[look=\"textButton\"]:focus { background: @selection; border-radius: 4px; }"
    // The filled action of a page or a card.
    "QPushButton[look=\"filledButton\"] { background: @brand; color: @onAccent; border: none; border-radius: 6px;"
    " font-size: @body; font-weight: 600; padding: 8px 24px; }"
    "QPushButton[look=\"filledButton\"]:focus { border: 2px solid @onBrandAccent; }"
    // A button on a header strip.
    "QToolButton[look=\"stripButton\"] { color: @onAccent; font-size: @body; border: none; padding: 2px; }"
    "QToolButton[look=\"stripButton\"]:focus { background: @onAccentShade; border-radius: 4px; }"
    // An icon button on a card or a banner.
    "QToolButton[look=\"iconButton\"] { border: none; padding: 4px; }"
    "QToolButton[look=\"iconButton\"]:focus, QToolButton[look=\"iconButton\"]:hover"
    " { background: @shade; border-radius: 4px; }"
    // A line of text that takes the keyboard focus (to be selected and copied).
    "QLabel[look=\"focusableText\"] { border: 2px solid transparent; border-radius: 4px; }"
    "QLabel[look=\"focusableText\"]:focus { border-color: @focusRing; }";

// The looks of one screen's controls, selected by their object names.
constexpr QStringView kScreenLooks =
    u"QLabel#toast { background: @inverseGround; color: @onAccent; font-size: @subhead; padding: 14px 16px; }"
    "QToolButton[look=\"infoCardAction\"] { color: @link; padding: 2px 4px 2px 0; }"
    // The account pages' back arrow.
    "QPushButton#backControl { border: none; border-radius: 22px; background: transparent; }"
    "QPushButton#backControl:hover, QPushButton#backControl:focus { background: @onAccentShade; }"
    // The bill profile's list: the focus mark is a ring in the focus colour round the soft fill (the
    // fill alone hardly shows on the card); unfocused, the ring's room is kept, so nothing moves.
    "QPushButton[look=\"listButton\"] { color: @accent; border: 2px solid transparent; border-radius: 4px;"
    " padding: 2px 0px; }"
    "QWidget#billerRow { border-bottom: 1px solid @divider; }"
    "QWidget#billersList QToolButton, QWidget#billersList QPushButton"
    " { border: 2px solid transparent; border-radius: 4px; }"
    "QWidget#billersList QToolButton:focus, QWidget#billersList QPushButton:focus, "
    "QPushButton[look=\"listButton\"]:focus"
    " { background: @selection; border-color: @focusRing; }"
    "QToolButton#nextDue { color: @warning; font-size: @footnote; font-weight: 600; padding: 1px; }"
    "QToolButton#nextDue[notSet=\"true\"] { color: @accent; }"
    "QWidget#billersList QPushButton#payButton { color: @accent; font-size: @caption; padding: 2px 0px; }"
    "QToolButton#deleteButton { padding: 0px; }"
    // The catalogue's search field.
    "QLineEdit#searchField { background: @selection; color: @text; border: 2px solid transparent;"
    " border-radius: 10px; padding: 3px 6px; font-size: @subhead; }"
    "QLineEdit#searchField:focus { border-color: @focusRing; }"
    // The biller editor.
    "QToolButton#dueDateText { color: @text; font-size: @body; border: none; padding: 3px 2px; }"
    "QToolButton#dueDateText:focus { background: @selection; border-radius: 4px; }"
    "QLineEdit[look=\"underlinedField\"] { font-size: @body; padding: 6px 4px; border: none;"
    " border-bottom: 1px solid @edge; background: transparent; }"
    "QLineEdit[look=\"underlinedField\"]:focus { border-bottom: 2px solid @link; }"
    // The month calendar's format button.
    "QPushButton#formatButton { border: 1px solid @edge; border-radius: 11px; padding: 2px 12px; min-height: 18px;"
    " background: @surface; color: @text; }"
    "QPushButton#formatButton:hover { background: @well; }"
    "QPushButton#formatButton:focus { border: 2px solid @accent; }"
    // An address to open (how it works, support's contacts), and the button that copies one.
    "QPushButton[look=\"addressLink\"] { color: @link; border: none; text-align: left; padding: 4px 0; }"
    "QPushButton[look=\"addressLink\"]:focus { text-decoration: underline; }"
    "QToolButton[look=\"copyButton\"] { color: @link; font-size: @subhead; border: none; padding: 4px 8px; }"
    "QToolButton[look=\"copyButton\"]:focus { background: @selection; border-radius: 4px; }"
    // The catalogue's one search and its results; the bill profile's order.
    "QLineEdit#catalogueSearch { background: @surface; color: @text; border: 1px solid @edge;"
    " border-radius: 10px; padding: 7px 8px; font-size: @body; }"
    "QLineEdit#catalogueSearch:focus { border: 2px solid @focusRing; }"
    "QListView#catalogueResultList { background: @ground; border: 2px solid transparent; border-radius: 8px; }"
    "QListView#catalogueResultList:focus { border-color: @focusRing; }"
    "QComboBox#billOrder { border: 1px solid @edge; border-radius: 6px; padding: 3px 8px; background: @surface;"
    " color: @text; font-size: @subhead; }"
    "QComboBox#billOrder:focus { border: 2px solid @focusRing; }"
    "QComboBox#billOrder::drop-down { border: none; width: 28px; }"
    "QComboBox#billOrder::down-arrow { image: none; }"
    // The drawer's entries; their colour is their tone.
    "QToolButton[look=\"drawerButton\"] { padding: 6px 8px; }"
    // The introduction's "skip" and "next".
    "QPushButton#leftControl, QPushButton#rightControl"
    " { color: @text; border: none; padding: 6px 12px; background: transparent; }"
    "QPushButton#leftControl:focus, QPushButton#rightControl:focus { background: @shade; border-radius: 4px; }"
    // The payer form's fields, and the history's choices.
    "QWidget#payerCard QLineEdit, QWidget#payerCard QComboBox { border: 1px solid @edge; border-radius: 6px;"
    " padding: 6px 8px; background: @surface; color: @text; font-size: @body; }"
    "QWidget#payerCard QLineEdit:focus, QWidget#payerCard QComboBox:focus { border: 2px solid @focusRing; }"
    "QWidget#payerCard QComboBox::drop-down, QWidget#historyFilterBar QComboBox::drop-down"
    " { border: none; width: 28px; }"
    "QWidget#payerCard QComboBox::down-arrow, QWidget#historyFilterBar QComboBox::down-arrow { image: none; }"
    // The amount popup's field, in its grey well.
    "QLineEdit#amountField { background: transparent; color: @text; font-size: @callout; }"
    // The card form's fields: one grey border whether or not the field has the focus; the caret
    // shows where typing goes.
    "QLineEdit[look=\"cardField\"] { border: 2px solid @edge; border-radius: 6px; padding: 0 8px;"
    " background: @surface; color: @text; font-size: @body; }"
    // The payment tabs on their header strip.
    "QTabBar#paymentTabs::tab { background: transparent; color: @onBrandAccent; border: none;"
    " border-bottom: 3px solid transparent; padding: 12px 16px; font-size: @body; font-weight: 600; }"
    "QTabBar#paymentTabs::tab:selected { color: @onAccent; border-bottom: 3px solid @onAccent; }"
    "QTabBar#paymentTabs:focus { outline: none; }"
    "QTabBar#paymentTabs::tab:focus { text-decoration: underline; }"
    // Paying from the wallet: its labels are drawn on the button.
    "QPushButton[look=\"walletPay\"] { background: @successFill; border: none; border-radius: 6px; }"
    "QPushButton[look=\"walletPay\"]:disabled { background: @disabledText; }"
    "QPushButton[look=\"walletPay\"]:focus { border: 2px solid @onBrandAccent; }"
    // The wallet balance's "Try again", in the colour of the balance.
    "QToolButton#balanceRetry { text-decoration: underline; border: none; padding: 0 2px; }"
    "QToolButton#balanceRetry[tone=\"link\"]:focus { border: 1px solid @link; }"
    "QToolButton#balanceRetry[tone=\"onAccent\"]:focus { border: 1px solid @onAccent; }"
    // The history's filter bar.
    "QWidget#historyFilterBar QComboBox, QWidget#historyFilterBar QDateEdit { border: 1px solid @edge;"
    " border-radius: 6px; padding: 4px 8px; background: @surface; color: @text; font-size: @subhead; }"
    "QWidget#historyFilterBar QComboBox:focus, QWidget#historyFilterBar QDateEdit:focus"
    " { border: 2px solid @focusRing; }"
    "QLineEdit#historySearch { background: @selection; color: @text; border: 2px solid transparent;"
    " border-radius: 10px; padding: 3px 6px; font-size: @subhead; }"
    "QLineEdit#historySearch:focus { border-color: @focusRing; }"
    "QPushButton#clearFilters:disabled, QPushButton#saveReceipt:disabled { color: @disabledText; }"
    // The overview's chart: the ring shows which part of the overview the arrow keys move in.
    "QChartView#monthlyChartView { background: transparent; border: 2px solid transparent; border-radius: 6px; }"
    "QChartView#monthlyChartView:focus { border-color: @focusRing; }"
    "QListView#historyList, QListView#billerGrid { background: transparent; }"
    // A secondary page's back arrow is a strip button with a little more room.
    "QToolButton#backButton[look=\"stripButton\"] { padding: 4px; }"
    // The account pages' fields, drawn on the page with the underline their FormField paints.
    "QLineEdit[look=\"bareField\"] { background: transparent; border: none; }"
    ""; // RULES-END

// The roles a widget may stand on (setGround).
constexpr Colour kGrounds[] = {Colour::ground, Colour::surface, Colour::brand, Colour::divider};

// The text colour of setTone() for every role, and the grounds of setGround(). Each rule names the
// kinds of widget it is for, so that Qt tries it on those alone.
QString roleRules()
{
    QString rules;
    for (int role = 0; role < kColourRoles; ++role) {
        rules += QStringLiteral("QLabel[tone=\"%1\"], QAbstractButton[tone=\"%1\"], QLineEdit[tone=\"%1\"]"
                                " { color: @%1; }")
                     .arg(Theme::colourName(Colour(role)));
    }
    for (const Colour ground : kGrounds)
        rules += QStringLiteral("QWidget[ground=\"%1\"] { background-color: @%1; }").arg(Theme::colourName(ground));
    return rules;
}

} // namespace

bool styleSheetHasGround(Colour role)
{
    return std::find(std::begin(kGrounds), std::end(kGrounds), role) != std::end(kGrounds);
}

bool styleSheetHasLook(QStringView name)
{
    const QString selector = QStringLiteral("[look=\"%1\"]").arg(name);
    return kSharedLooks.contains(selector) || kScreenLooks.contains(selector);
}

QString applicationStyleSheet()
{
    QString rules = roleRules();
    rules += kSharedLooks;
    rules += kScreenLooks;
    return themed(rules);
}
