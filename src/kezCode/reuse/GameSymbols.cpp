/*
 * Sets up the shared symbol library on first use and hands out timelines from it. The first call
 * to library loads the symbol files, ties symbol names to factories for the game's classes and
 * installs the library as resolver; later calls return it at once. Clip constructors reach it
 * through timeline, so whichever clip is built first triggers the whole setup if nothing has
 * called library before.
 */
#include "reuse/GameSymbols.h"

#include "EndCard.h"
#include "GameScreen.h"
#include "GemPlode.h"
#include "IntroAnimations.h"
#include "MessageBox.h"
#include "RateBox.h"
#include "StartCard.h"
#include "TutorialOverlay.h"
#include "clips/PetSymbols.h"
#include "games/Card.h"
#include "games/GameBoardAnim_277.h"
#include "games/RepeaterPad.h"
#include "games/Gem.h"
#include "games/hiScoreStar_252.h"
#include "platform/Assets.h"
#include "reuse/BlockerForServiceBay.h"
#include "reuse/CornerOverlay.h"
#include "reuse/DataBitCoinBonus.h"
#include "reuse/GalleryThumbnailContainer.h"
#include "reuse/LargeGalleryPic.h"
#include "reuse/LoadingOverlay.h"
#include "IGM/Charger.h"
#include "IGM/workshop/serviceBay/gasDustSprayer_200.h"
#include "IGM/workshop/serviceBay/hSinkAnim1_172.h"
#include "IGM/workshop/serviceBay/hotLines_139.h"
#include "reuse/StdFaderIn.h"
#include "reuse/StdFaderOut.h"
#include "reuse/StdInvisBtn.h"

display::SymbolLibrary& GameSymbols::library() {
    auto& lib = display::SymbolLibrary::shared();
    // Set only at the very end, so if the load throws, the flag stays false and the next call
    // tries again.
    static bool ready = false;
    if (ready) return lib;
    // The art's elements are checked by the tests; parsing all of it here would only delay the
    // first frame (it is parsed again, file by file, when first drawn).
    lib.load(platform::assetPath("symbols"), platform::assetPath("art"),
             display::SymbolLibrary::ArtCheck::Files);
    // Widgets with constructor arguments get their defaults when a symbol nests them.
    lib.registerClass("StdInvisBtn", [] { return std::make_shared<StdInvisBtn>(0, 0, 100, 100); });
    // Each factory makes a new object per call, so nested uses of one symbol do not share state.
    // They are passed as lambdas, not as finished objects, because constructors such as
    // DataBitCoinBonus's call timeline and so come back into library; running one before ready is
    // set would start the setup over.
    lib.registerClass("StdFaderIn", [] { return std::make_shared<StdFaderIn>(); });
    lib.registerClass("StdFaderOut", [] { return std::make_shared<StdFaderOut>(false); });
    lib.registerClass("DataBitCoinBonus", [] { return std::make_shared<DataBitCoinBonus>(); });
    lib.registerClass("LoadingOverlay", [] { return std::make_shared<LoadingOverlay>(0, 0); });
    lib.registerClass("BlockerForServiceBay",
                      [] { return std::make_shared<BlockerForServiceBay>(); });
    lib.registerClass("GalleryThumbnailContainer",
                      [] { return std::make_shared<GalleryThumbnailContainer>(); });
    lib.registerClass("LargeGalleryPic", [] { return std::make_shared<LargeGalleryPic>(); });
    lib.registerClass("MessageBox", [] { return std::make_shared<MessageBox>(); });
    lib.registerClass("IntroAnimations", [] { return std::make_shared<IntroAnimations>(); });
    lib.registerClass("StartCard", [] { return std::make_shared<StartCard>(4, 1); });
    lib.registerClass("EndCard", [] { return std::make_shared<EndCard>(); });
    // Where a class has a SYMBOL constant, that is used as the key, so the name is written in one
    // place only.
    lib.registerClass(GameScreen::SYMBOL, [] { return std::make_shared<GameScreen>(); });
    lib.registerClass("RateBox", [] { return std::make_shared<RateBox>(5000); });
    lib.registerClass("TutorialOverlay", [] { return std::make_shared<TutorialOverlay>(); });
    lib.registerClass(Charger::SYMBOL, [] { return std::make_shared<Charger>(); });
    lib.registerClass(hotLines_139::SYMBOL, [] { return std::make_shared<hotLines_139>(); });
    lib.registerClass(hSinkAnim1_172::SYMBOL, [] { return std::make_shared<hSinkAnim1_172>(); });
    lib.registerClass(gasDustSprayer_200::SYMBOL,
                      [] { return std::make_shared<gasDustSprayer_200>(); });
    // The pet's classes are registered by their own helper into this same library, before it is
    // installed below.
    PetSymbols::registerClasses(lib);
    lib.registerClass(Card::SYMBOL, [] { return std::make_shared<Card>(); });
    lib.registerClass(GameBoardAnim_277::SYMBOL,
                      [] { return std::make_shared<GameBoardAnim_277>(); });
    // Four symbols share one class, and the pad's name tells the constructor which it is. The
    // lambda captures the pointer by value; it points to a string literal, which lives as long as
    // the program, so it stays valid after the loop ends.
    for (const char* pad :
         {"RepeaterPadRed", "RepeaterPadBlue", "RepeaterPadGreen", "RepeaterPadYellow"})
        lib.registerClass(pad, [pad] { return std::make_shared<RepeaterPad>(pad); });
    lib.registerClass("GemDropGem", [] { return std::make_shared<Gem>(); });
    lib.registerClass("GemDropPlode", [] { return std::make_shared<GemPlode>(); });
    lib.registerClass(hiScoreStar_252::SYMBOL, [] { return std::make_shared<hiScoreStar_252>(); });
    // Comes after the registrations, so a symbol resolved from here on finds its class already
    // tied to it.
    lib.installAsResolver();
    ready = true;
    return lib;
}

// Goes through library rather than the shared instance, so a timeline is not asked for before the
// symbols are loaded.
std::shared_ptr<const display::TimelineDescription> GameSymbols::timeline(
    const std::string& symbol) {
    return library().timeline(symbol);
}
