#include "toolkit/theme.h"

namespace {

// The colours the screens were designed in.
constexpr ThemeColours lightColours{
    // Grounds and surfaces.
    .headerStrip{22, 96, 136},
    .pageBody{241, 244, 248},
    .surface{255, 255, 255},
    .toast{50, 50, 50},
    .fieldFill{238, 238, 238},
    .answerFill{224, 224, 224},
    .selection{227, 242, 253},
    .searchFill{227, 242, 253},
    .searchFillFocus{214, 234, 252},
    .pressedCard{238, 242, 246},
    .hoverFill{238, 240, 250},
    .scrim{0, 0, 0, 138},

    // Text, and icons drawn in the colours of text.
    .ink{33, 33, 33},
    .inkStrong{0, 0, 0},
    .inkDialog{31, 31, 31},
    .inkDialogTitle{90, 90, 90},
    .inkLabel{66, 66, 66},
    .inkSoft{97, 97, 97},
    .inkFaint{117, 117, 117},
    .inkDisabled{191, 191, 191},
    .inkMuted{0, 0, 0, 138},
    .tableText{40, 40, 40},
    .tableHeading{60, 60, 60},
    .placeholder{128, 128, 128},
    .onAccent{255, 255, 255},

    // Accents, and text that stands out.
    .indigo{63, 81, 181},
    .teal{0, 150, 136},
    .amber{255, 193, 7},
    .linkBlue{33, 150, 243},
    .linkOnDark{3, 169, 244},
    .cardFigure{21, 101, 192},
    .emphasis{46, 125, 50},
    .billerName{27, 94, 32},
    .payeeName{139, 0, 0},
    .dueDate{140, 94, 0},
    .dueNotSet{0, 0, 128},
    .closedQuestion{13, 71, 161},
    .unreadMessage{13, 71, 161},
    .unreadNotification{140, 94, 0},
    .calendarEvent{25, 118, 210},
    .searchIcon{84, 110, 122},
    .appBarIcon{1, 31, 31},
    .cardAction{22, 96, 136},
    .pictureGround{255, 255, 255},
    .bannerInk{33, 33, 33},
    .onBright{0, 0, 0},
    .noteBar{0, 0, 0},
    .categoryMark{0, 0, 0},

    // Outcomes.
    .error{211, 47, 47},
    .errorDeep{183, 28, 28},
    .dueOverdue{183, 28, 28},
    .dueNear{178, 84, 0},
    .dueLater{97, 97, 97},
    .success{46, 125, 50},
    .topUpSuccess{27, 94, 32},
    .refused{255, 0, 0},
    .unconfirmed{230, 126, 34},
    .profileSaved{67, 160, 71},
    .profileNotSaved{229, 57, 53},

    // Filled buttons and the keyboard focus.
    .focusRing{22, 96, 160},
    .registerButton{25, 118, 210},
    .checkoutButton{13, 42, 92},
    .walletGreen{46, 125, 50},
    .walletGreenDisabled{129, 167, 132},
    .walletGreenFocus{27, 94, 32},
    .payAmount{144, 202, 249},
    .payButtonFocus{144, 202, 249},
    .amountButtonFocus{13, 71, 161},
    .saveButtonFocus{21, 101, 192},
    .stripButtonFocus{13, 60, 87},
    .textButtonFocus{232, 234, 246},
    .focusFill{227, 242, 253},
    .onAccentFocus{255, 255, 255, 51},
    .backControlFocus{255, 255, 255, 63},
    .focusShade{0, 0, 0, 25},
    .bannerFocus{0, 0, 0, 30},
    .linkFocus{127, 127, 127, 38},
    .eyeFocus{127, 127, 127, 63},
    .pressedShade{0, 0, 0, 40},

    // Edges and shadows.
    .hairline{0, 0, 0, 30},
    .fieldEdge{158, 158, 158},
    .boxedFieldEdge{189, 189, 189},
    .cardFieldEdge{158, 158, 158, 179},
    .divider{189, 189, 189},
    .rowDivider{236, 239, 241},
    .listEdge{66, 66, 66},
    .cardButtonEdge{0, 0, 0, 24},
    .entryEdge{0, 0, 0, 28},
    .shadowNear{0, 0, 0, 26},
    .shadowFar{0, 0, 0, 18},

    // The fields of a form on a dark page; their text is onAccent.
    .darkFieldHint{255, 255, 255, 170},
    .darkFieldLine{255, 255, 255, 140},
    .darkFieldFocus{129, 212, 250},
    .darkFieldIcon{255, 255, 255, 210},
    .darkFieldError{255, 138, 128},

    // The introduction's page dots; the current one is indigo.
    .pagerDot{158, 158, 158},

    // The month calendar's days.
    .calendarToday{159, 168, 218},
    .calendarSelected{92, 107, 192},
    .calendarRangeEnd{102, 153, 255},
    .calendarRangeBand{187, 221, 255},
    .calendarMarker{38, 50, 56},

    // The picture of a payment card, which looks like a card whatever the theme around it.
    .cardFace{139, 0, 0},
    .cardPrint{255, 255, 255},
    .cardChip{226, 192, 104},
    .cardStripe{20, 20, 20},
    .cardSignature{245, 245, 245},
    .cardCvvBox{255, 255, 255},
    .cardCvvText{0, 0, 0},

    // The gap between a heading and its cards and between two cards: roomier in a tall window.
};

// For a dark desktop: dark grounds, light text, and accents lightened until their text reads at
// 4.5:1 or better on the grounds it is drawn on (tst_theme checks the pairs). The header strip,
// the filled buttons and the pages of the account screens keep their colours.
constexpr ThemeColours darkColours{
    // Grounds and surfaces.
    .headerStrip{20, 74, 104},
    .pageBody{18, 18, 20},
    .surface{32, 33, 36},
    .toast{66, 66, 72},
    .fieldFill{46, 47, 52},
    .answerFill{50, 52, 58},
    .selection{30, 58, 84},
    .searchFill{36, 50, 64},
    .searchFillFocus{44, 62, 80},
    .pressedCard{44, 46, 50},
    .hoverFill{46, 48, 60},
    .scrim{0, 0, 0, 170},

    // Text, and icons drawn in the colours of text.
    .ink{230, 230, 230},
    .inkStrong{255, 255, 255},
    .inkDialog{230, 230, 230},
    .inkDialogTitle{180, 180, 180},
    .inkLabel{205, 205, 205},
    .inkSoft{185, 185, 185},
    .inkFaint{165, 165, 165},
    .inkDisabled{100, 100, 100},
    .inkMuted{255, 255, 255, 160},
    .tableText{225, 225, 225},
    .tableHeading{205, 205, 205},
    .placeholder{155, 155, 155},
    .onAccent{255, 255, 255},

    // Accents, and text that stands out.
    .indigo{159, 168, 218},
    .teal{77, 182, 172},
    .amber{255, 193, 7},
    .linkBlue{100, 181, 246},
    .linkOnDark{3, 169, 244},
    .cardFigure{100, 181, 246},
    .emphasis{129, 199, 132},
    .billerName{129, 199, 132},
    .payeeName{239, 154, 154},
    .dueDate{255, 193, 7},
    .dueNotSet{159, 168, 218},
    .closedQuestion{144, 202, 249},
    .unreadMessage{144, 202, 249},
    .unreadNotification{255, 193, 7},
    .calendarEvent{100, 181, 246},
    .searchIcon{144, 164, 174},
    .appBarIcon{225, 235, 235},
    .cardAction{100, 181, 246},
    .pictureGround{200, 206, 214},
    .bannerInk{33, 33, 33},
    .onBright{0, 0, 0},
    .noteBar{200, 200, 200},
    .categoryMark{90, 90, 98},

    // Outcomes.
    .error{242, 110, 107},
    .errorDeep{239, 154, 154},
    .dueOverdue{239, 154, 154},
    .dueNear{255, 183, 77},
    .dueLater{185, 185, 185},
    .success{129, 199, 132},
    .topUpSuccess{129, 199, 132},
    .refused{255, 128, 128},
    .unconfirmed{255, 183, 77},
    .profileSaved{129, 199, 132},
    .profileNotSaved{239, 154, 154},

    // Filled buttons and the keyboard focus.
    .focusRing{100, 181, 246},
    .registerButton{25, 118, 210},
    .checkoutButton{21, 101, 192},
    .walletGreen{46, 125, 50},
    .walletGreenDisabled{60, 90, 62},
    .walletGreenFocus{129, 199, 132},
    .payAmount{230, 244, 255},
    .payButtonFocus{144, 202, 249},
    .amountButtonFocus{144, 202, 249},
    .saveButtonFocus{144, 202, 249},
    .stripButtonFocus{144, 202, 249},
    .textButtonFocus{52, 56, 80},
    .focusFill{30, 58, 84},
    .onAccentFocus{255, 255, 255, 51},
    .backControlFocus{255, 255, 255, 63},
    .focusShade{255, 255, 255, 30},
    .bannerFocus{0, 0, 0, 30},
    .linkFocus{127, 127, 127, 60},
    .eyeFocus{127, 127, 127, 80},
    .pressedShade{255, 255, 255, 40},

    // Edges and shadows.
    .hairline{255, 255, 255, 30},
    .fieldEdge{130, 130, 130},
    .boxedFieldEdge{110, 110, 110},
    .cardFieldEdge{130, 130, 130, 179},
    .divider{80, 80, 86},
    .rowDivider{52, 54, 58},
    .listEdge{150, 150, 150},
    .cardButtonEdge{255, 255, 255, 30},
    .entryEdge{255, 255, 255, 34},
    .shadowNear{0, 0, 0, 90},
    .shadowFar{0, 0, 0, 60},

    // The fields of a form on a dark page; their text is onAccent.
    .darkFieldHint{255, 255, 255, 170},
    .darkFieldLine{255, 255, 255, 140},
    .darkFieldFocus{129, 212, 250},
    .darkFieldIcon{255, 255, 255, 210},
    .darkFieldError{255, 138, 128},

    // The introduction's page dots; the current one is indigo.
    .pagerDot{110, 110, 110},

    // The month calendar's days.
    .calendarToday{48, 63, 159},
    .calendarSelected{63, 81, 181},
    .calendarRangeEnd{48, 90, 180},
    .calendarRangeBand{34, 58, 92},
    .calendarMarker{176, 190, 197},

    // The picture of a payment card, which looks like a card whatever the theme around it.
    .cardFace{139, 0, 0},
    .cardPrint{255, 255, 255},
    .cardChip{226, 192, 104},
    .cardStripe{20, 20, 20},
    .cardSignature{215, 215, 215},
    .cardCvvBox{230, 230, 230},
    .cardCvvText{0, 0, 0},

    // The gap between a heading and its cards and between two cards: roomier in a tall window.
};

Theme::Scheme inUse = Theme::Scheme::Light;

} // namespace

// Starts out light, before anything is drawn: a constant, so no widget built during start-up can
// see it unset.
ThemeColours Theme::current = lightColours;

const ThemeColours &Theme::colours(Scheme scheme)
{
    return scheme == Scheme::Dark ? darkColours : lightColours;
}

Theme::Scheme Theme::scheme()
{
    return inUse;
}

void Theme::use(Scheme scheme)
{
    inUse = scheme;
    current = colours(scheme);
}
