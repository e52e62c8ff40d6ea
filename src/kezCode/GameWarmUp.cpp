#include "GameWarmUp.h"

#include <string>

#include "BGs/BackgroundBuilder.h"
#include "GameScreen.h"
#include "ItemsForCompiler.h"
#include "KezMain.h"
#include "Miv.h"
#include "controllers/Kezmind.h"
#include "display/RenderQuality.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/SvgCache.h"
#include "reuse/GameSymbols.h"

namespace {

const std::string KIND_IN_PLAY = "SVSynthMIV";
const std::string FADER = "StdFaderIn";

// The pet's kind as the game builds it: the one in play when the saved index names none, or
// one the game has no body for.
std::string petKind() {
    const double k = KezMain::whichMIV;
    if (k >= 0 && k < static_cast<double>(KezMain::baseSVTypes.size())) {
        const std::string& kind = KezMain::baseSVTypes[static_cast<size_t>(k)];
        if (ItemsForCompiler::has(ItemsForCompiler::MIV_TYPES + kind)) return kind;
    }
    return KIND_IN_PLAY;
}

// Makes the player's background record (part 0) or one of the layers the game screen builds
// from it (1 to 3), for the art it parses; what is made is let go.
void makeBackgroundPart(int part) {
    auto record = BackgroundBuilder::createRecord(KezMain::currentBackground);
    if (!record || part == 0) return;
    const bool anim = KezMain::backgroundAnimation, depth = KezMain::backgroundDepth;
    const std::string* layers[] = {anim ? &record->bgAnim : nullptr,
                                   depth ? &record->overlay : nullptr,
                                   anim && depth ? &record->overlayAnim : nullptr};
    if (const std::string* layer = layers[part - 1]) BackgroundBuilder::createLayer(*layer);
}

std::string petStage() {
    return KezMain::lifeStage == "death" ? "mature" : KezMain::lifeStage;
}

// A part below a clip by its path of names ("head.headNubs"), or null.
std::shared_ptr<display::MovieClip> clipAt(display::MovieClip& from, const std::string& path) {
    return std::dynamic_pointer_cast<display::MovieClip>(from.getChildByPath(path));
}

// The pet's body as its first frame shows it: the head nubs the pet was given, the baby blink
// hidden, the cosmetics the player chose on, the nubs shown or not.
void dressAsThePet(const std::shared_ptr<display::MovieClip>& body) {
    if (auto blink = clipAt(*body, "head.babyBlink")) blink->setVisible(false);
    if (auto slot = clipAt(*body, "head.headNubs.headNubSlot1"))
        slot->gotoAndStop(KezMain::nubTypes.empty() ? 1.0 : KezMain::nubTypes[0]);
    Miv::dressLayers(body, nullptr);
    if (auto nubs = clipAt(*body, "head.headNubs")) nubs->setVisible(Kezmind::headNubsOn);
}

}  // namespace

const char* const GameWarmUp::MENUS[] = {"SettingsMenu",  "Store",       "Charger",
                                         "Workshop",      "GalleryMenu", "ToyBoxOverlay",
                                         "WalletOverlay", "Arcade",      "GameMenu"};

GameWarmUp::GameWarmUp(What what) {
    auto& library = GameSymbols::library();
    if (what == What::MenusOnly) {
        frames_ = FRAMES_BEFORE;
        addMenus();
        return;
    }
    // Held until the game screen shows: the intro's own pictures make the store let go of art
    // nothing holds, and the game screen's art is what the hand-off needs.
    screen_.holdPictures();
    screen_.addSymbol(library, GameScreen::SYMBOL);
    screen_.addSymbol(library, FADER);
    // The pet's clips go to the frames of its looks once made: all of their art is parsed.
    screen_.addArtOf(library, petKind());
    screen_.addArtOf(library, petKind() + "_" + petStage());
    if (!(KezMain::backgroundType == "imported" && KezMain::importedBG))
        for (int part = 0; part < 4; ++part)
            screen_.addMaking([part] { makeBackgroundPart(part); });
    screen_.addTree(&GameWarmUp::makeGameScreen);
    addMenus();
}

void GameWarmUp::addMenus() {
    auto& library = GameSymbols::library();
    for (const char* menu : MENUS) {
        menus_.addSymbol(library, menu);
        menus_.addTree([&library, menu]() -> std::shared_ptr<display::DisplayObject> {
            if (!library.has(menu)) return nullptr;
            return library.createPlain(menu);
        });
    }
}

// A copy of the game screen as its first frame shows it: the symbol's clip with the player's
// background in its layers and the pet in its holder, placed and scaled as the game places them.
std::shared_ptr<display::DisplayObject> GameWarmUp::makeGameScreen() {
    auto& library = GameSymbols::library();
    if (!library.has(GameScreen::SYMBOL)) return nullptr;
    auto screen = library.createPlain(GameScreen::SYMBOL);
    // An imported picture is the player's own object, shown by one screen at a time: it is
    // not borrowed, and a bitmap has no art to prepare.
    if (!(KezMain::backgroundType == "imported" && KezMain::importedBG))
        BackgroundBuilder::build(GameScreen::backgroundLayersOf(*screen));
    if (auto holder = screen->getChildByNameAs<display::DisplayObjectContainer>("holderMIV")) {
        auto pet = std::make_shared<display::Sprite>();
        pet->setX(KezMain::MIV_HOLDER_X);
        pet->setY(KezMain::MIV_HOLDER_Y);
        pet->setScaleX(KezMain::MIV_HOLDER_SCALE);
        pet->setScaleY(KezMain::MIV_HOLDER_SCALE);
        const std::string kind = petKind();
        if (auto body = ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + kind)) {
            if (auto stage = ItemsForCompiler::createClip(ItemsForCompiler::MIV_TYPES + kind + "_" +
                                                          petStage())) {
                dressAsThePet(stage);
                body->addChild(stage);
            }
            pet->addChild(body);
        }
        holder->addChild(pet);
    }
    // The fade the screen shows itself in with, on top.
    if (library.has(FADER)) screen->addChild(library.createPlain(FADER));
    return screen;
}

bool GameWarmUp::step(const display::Stage& stage, bool gameScreenShown) {
    if (frames_ < FRAMES_BEFORE) {
        ++frames_;
        return false;
    }
    const double scale = stage.displayScale();
    const auto quality = display::renderQualityFromName(stage.quality());
    // The store's room in pixels of four bytes.
    const double room = static_cast<double>(display::SvgCache::shared().pictureBudget()) / 4;
    if (!screen_.done()) {
        screen_.setPixelLimit(SCREEN_SHARE_OF_STORE * room);
        screen_.step(MS_PER_FRAME, scale, quality);
        return false;
    }
    // The game screen's own frames hold its art now.
    if (gameScreenShown) screen_.release();
    if (!gameScreenShown || ++framesShown_ <= FRAMES_BEFORE_MENUS) return false;
    // The frames that show a new window size's art as it comes in, and a second after, are
    // left alone.
    if (display::SvgCache::shared().picturesPending() > 0) quietFrames_ = 0;
    if (++quietFrames_ <= FRAMES_AFTER_NEW_ART) return false;
    menus_.setPixelLimit(MENUS_SHARE_OF_STORE * room);
    return menus_.step(MS_PER_FRAME, scale, quality);
}
