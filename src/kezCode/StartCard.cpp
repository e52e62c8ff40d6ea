/*
 * Builds the naming card from timeline artwork, with the input field, the buttons and the scroll
 * bar created in code on top. The kind and incubator numbers choose both the text keys and the
 * artwork frames. Each edit of the name runs fitName, which resizes and recentres the field. The
 * begin button either asks for a name or stores it, requests the game screen and removes the card.
 */
#include "StartCard.h"

#include <algorithm>
#include <string>

#include "AllGameText.h"
#include "KezMain.h"
#include "MessageBox.h"
#include "controllers/SFXController.h"
#include "display/ScrollBar.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "reuse/DIYGCClass.h"
#include "reuse/GameSymbols.h"
#include "reuse/StdFaderIn.h"
#include "reuse/TextFit.h"

namespace {
// A piece placed in the artwork, found by its path of instance names.
std::shared_ptr<display::DisplayObject> childAt(const display::DisplayObjectContainer* from,
                                                std::initializer_list<const char*> path) {
    // When a name is missing, or leads to something that is not a container, `in` becomes null and
    // the next turn returns null. For {"statBox", "bonus"} without a statBox, the second turn ends
    // the walk. If the last name is missing, `at` itself is null, so callers only need to test the
    // result.
    std::shared_ptr<display::DisplayObject> at;
    const display::DisplayObjectContainer* in = from;
    for (const char* name : path) {
        if (!in) return nullptr;
        at = in->getChildByName(name);
        in = dynamic_cast<const display::DisplayObjectContainer*>(at.get());
    }
    return at;
}

// Null also when the piece exists but is not a text field.
std::shared_ptr<display::TextField> fieldAt(const display::DisplayObjectContainer* from,
                                            std::initializer_list<const char*> path) {
    return std::dynamic_pointer_cast<display::TextField>(childAt(from, path));
}
}  // namespace

StartCard::StartCard(int whichMIV, int duruSelection)
    : MovieClip(GameSymbols::timeline("StartCard")),
      whichMIV_(whichMIV),
      duruSelection_(duruSelection) {
    stop();
    // The full-size blocker is added before the other controls, so those lie above it and get
    // their own taps.
    blocker = std::make_shared<StdInvisBtn>(0, 0, 480, 800);
    blocker->setName("blocker");
    blocker->addEventListener(display::MouseEvent::CLICK, this, &StartCard::dropFocus);
    addChild(blocker);
    beginBtn = std::make_shared<StdInvisBtn>(340, 673, 95, 85);
    beginBtn->setName("beginBtn");
    beginBtn->addEventListener(display::MouseEvent::CLICK, this, &StartCard::getStarted);
    addChild(beginBtn);

    nameField = std::make_shared<display::TextField>();
    nameField->setName("nameField");
    nameField->setType(display::TextFieldType::Input);
    nameField->setMaxChars(NAME_MAX_CHARS);
    // Starting position and size only: fitName replaces them below, and again after each edit.
    nameField->setX(299);
    nameField->setY(270);
    nameField->setFieldSize(112, 25);
    nameField->setBorder(true);
    nameField->setBorderColor(0x000000);
    nameField->setBackground(true);
    nameField->setBackgroundColor(0xFFFFFF);
    display::TextFormat format = nameField->defaultTextFormat();
    format.font = "BodyFontRegular";
    format.size = 18;
    format.bold = true;
    format.color = 0x000000;
    format.align = display::TextAlign::Center;
    nameField->setDefaultTextFormat(format);
    addChild(nameField);
    nameField->addEventListener("change", this, &StartCard::nameChanged);
    fitName();

    setTexts();

    scrollBar = std::make_shared<display::ScrollBar>();
    scrollBar->setName("scrollBar");
    scrollBar->setX(240);
    scrollBar->setY(159);
    scrollBar->setSize(31, 184);
    scrollBar->setArrowHeight(21);
    // Bound after setTexts has filled the description, so the target already holds its text. The
    // target is null if the artwork has no such field.
    scrollBar->setScrollTarget(fieldAt(this, {"detailsMC", "detailsText", "bodyTF"}));
    addChild(scrollBar);

    if (auto details = getChildByNameAs<display::MovieClip>("detailsMC")) {
        details->setMouseEnabled(false);
        if (auto bonus = std::dynamic_pointer_cast<display::MovieClip>(
                childAt(details.get(), {"statBox", "bonus"})))
            bonus->gotoAndStop(duruSelection_);
    }
    if (auto pic = getChildByNameAs<display::MovieClip>("whichMIVPic"))
        pic->gotoAndStop(whichMIV_ + 1);
    if (auto games = getChildByNameAs<display::MovieClip>("games"))
        games->gotoAndStop(whichMIV_ + 1);

    // Added last so that it lies above everything else on the card.
    addChild(std::make_shared<StdFaderIn>());
    SFXController::playSFX("63532_success");
}

void StartCard::setTexts() {
    const std::string kind = std::to_string(whichMIV_);
    const std::string duru = std::to_string(duruSelection_);
    const struct {
        // An initializer_list only refers to its elements, which here live as long as the local
        // table. An entry copied out of this function would keep a dangling path.
        std::initializer_list<const char*> path;
        std::string key;
    } texts[] = {
        {{"detailsMC", "detailsText", "headerTF"}, "startCard_mivType_" + kind},
        {{"detailsMC", "detailsText", "bodyTF"}, "startCard_mivDescription_" + kind},
        {{"bgAssets", "beginBtnTF"}, "begin"},
        {{"detailsMC", "nameItTF"}, "startCard_nameYourMiv"},
        {{"detailsMC", "maxLengthTF"}, "startCard_maxLength"},
        {{"detailsMC", "includedGamesTF"}, "startCard_includedGames"},
        {{"detailsMC", "warning1TF"}, "startCard_warning1"},
        {{"detailsMC", "warning2TF"}, "startCard_warning2"},
        {{"detailsMC", "statBox", "bonus", "headerTF"}, "startCard_bonusHeader_" + duru},
        {{"detailsMC", "statBox", "bonus", "bodyTF"}, "startCard_bonusBody_" + duru},
        {{"games", "gameGift1TF"}, "startCard_gameGift1_" + kind},
        {{"games", "gameGift2TF"}, "startCard_gameGift2_" + kind},
        {{"bgAssets", "titleTF"}, "startCard_title"},
    };
    // A field absent from the artwork is skipped, so the other texts are still set.
    for (const auto& t : texts)
        if (auto tf = fieldAt(this, t.path)) tf->setHtmlText(AllGameText::textOrEmpty(t.key));
}

void StartCard::dropFocus(display::MouseEvent&) {}

void StartCard::nameChanged(display::Event&) { fitName(); }

void StartCard::fitName() {
    // A long name takes a wider box, then a smaller size on its one line; a name that cannot be
    // read on one line (a row of emoji) takes a second. The text wraps only between characters
    // that break anyway, so the name shows as typed. The box stays centred under its heading.
    constexpr double MIN_W = 112, MIN_H = 16, ONE_LINE_H = 26, MAX_W = 166, MAX_H = 48;
    constexpr double CENTRE_X = 371, CENTRE_Y = 286, LARGEST = 18, SMALLEST = 9;
    constexpr double ROOM = 2 * display::TextField::GUTTER;
    // Wrapping is switched off again because an earlier, longer name may have left it on.
    // Measuring starts from the widest one-line box, so the result does not depend on the size
    // left by the previous edit.
    nameField->setWordWrap(false);
    nameField->setFieldSize(MAX_W, ONE_LINE_H);
    if (!TextFit::shrinkToFit(*nameField, LARGEST, SMALLEST)) {
        nameField->setWordWrap(true);
        nameField->setFieldSize(MAX_W, MAX_H);
        TextFit::shrinkToFit(*nameField, LARGEST, SMALLEST);
    }
    const bool oneLine = nameField->numLines() <= 1;
    // Measured text of 90 with its gutters gives 98 and is raised to 112, while 150 gives 158 and
    // is kept. A name on two lines keeps the full 166, the width its line breaks were worked out
    // for.
    const double w = oneLine ? std::clamp(nameField->textWidth() + ROOM + 8, MIN_W, MAX_W) : MAX_W;
    const double h = std::clamp(nameField->textHeight() + ROOM + 1, MIN_H, MAX_H);
    nameField->setFieldSize(w, h);
    // Position follows from the final size to hold the centre: a width of 112 puts the left edge
    // at 315, and 166 puts it at 288.
    nameField->setX(CENTRE_X - w / 2);
    nameField->setY(CENTRE_Y - h / 2);
}

void StartCard::getStarted(display::MouseEvent&) {
    if (started_) return;
    // Typed as it stands: a name of spaces is a name.
    const std::string name = nameField->text();
    // started_ is still false on this path, so the button works again once a name is typed. The
    // warning goes on the stage if there is one, otherwise on the parent; with neither it is not
    // shown.
    if (name.empty()) {
        auto box = std::make_shared<MessageBox>(AllGameText::textOrEmpty("startCard_popupWarning"));
        if (auto stage = this->stage())
            stage->addChild(box);
        else if (auto parent = parentRaw())
            parent->addChild(box);
        return;
    }
    // Set before the event goes out, so a second tap cannot navigate twice.
    started_ = true;
    blocker->removeEventListener(display::MouseEvent::CLICK, this, &StartCard::dropFocus);
    KezMain::yourKezName = name;
    beginBtn->removeEventListener(display::MouseEvent::CLICK, this, &StartCard::getStarted);
    KezMain::nextScreen = KezMain::GAME_SCREEN;
    display::Event navigate(KezMain::EVENT_FOR_NAVIGATION, true);
    // The name and the next screen are stored before this, for listeners that read them during the
    // dispatch. The event bubbles, so the card must still be attached to its parent.
    dispatchEvent(navigate);
    DIYGCClass::properlyStopMCs(this);
    DIYGCClass::properlyRemoveMCs(this);
}
