#pragma once
// The screen the game is played on: the pet, its background and foreground layers, nine
// buttons over a top and a bottom icon row, one holder for the in-game menu on show (store,
// workshop, charger, arcade), one for the app menu or overlay on show (game menu, settings,
// wallet, toy box), one for the camera overlay and one for the stasis pod.
//
// While a menu is open the screen hides icon rows and listens for that menu's closing event
// (the icon protocol): an app menu hides both rows and sends "toggleMenuIcons" when the player
// closes it; an in-game menu hides the top row and sends "toggleTopMenuIcons". The screen closes
// the menus in its holders itself, silently, when it switches menus or is torn down.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BGs/BackgroundLayers.h"
#include "Miv.h"
#include "appMenus/PetHost.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "overlays/BackgroundHost.h"
#include "reuse/StdInvisBtn.h"

class Arcade;
class GameMenu;
class MessageBox;
class SettingsMenu;
class StasisPod;
class StdFaderIn;
class WalletOverlay;

class GameScreen : public display::MovieClip,
                   public Miv::Screen,
                   public SVSynthMIV__base::GameScreenEnd,
                   public PetHost,
                   public BackgroundHost {
public:
    static inline const std::string GET_SET_PLAY = "getSetPlay";
    static inline const std::string TOGGLE_MENU_ICONS = "toggleMenuIcons";
    static inline const std::string TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";
    static inline const std::string HIDE_BOTTOM_MENU = "hideBottomMenuOnGameLaunch";
    static inline const std::string SHOW_BOTTOM_MENU = "showBottomMenuOnGameLaunch";
    static inline const std::string SYMBOL = "GameScreen";

    // A menu held by the screen that is none of the kinds it knows by name answers this; the
    // screen's silent close calls it with null.
    class HeldMenu {
    public:
        virtual ~HeldMenu() = default;
        virtual void closeThis(display::Event* event) = 0;
    };

    // Sets itself up when its first frame shows (on "getSetPlay").
    GameScreen();
    ~GameScreen() override;

    void getSetPlay(display::Event& event);
    void activateMIV();
    void setupBackground() override;
    // The background and foreground layers of a clip of the game screen's symbol, which
    // BackgroundBuilder fills (the warm-up's copy of the screen as well as the screen itself).
    static BackgroundLayers backgroundLayersOf(const display::MovieClip& screen);
    void cleanBGChildren(display::DisplayObjectContainer* layer);
    void addGameScreenGUIBtns();
    void additionalGUIConfiguration();
    void updateWalletIcon();

    // The icon protocol; each may be called with null.
    void showHideAllIcons(display::Event* event);
    void showHideTopIconsOnly(display::Event* event);
    void hideBottomIconsOnGameLaunchHandler(display::Event* event);
    void showBottomIconsOnGameLaunchHandler(display::Event* event);

    void addStasisPod();
    void checkStasis();

    // Miv::Screen
    void setMenusVisible(bool visible) override { menusVisible = visible; }
    void cleanIGMHolder() override;
    void cleanHolderTopMenus() override;
    void removeGameScreenListeners() override;
    // SVSynthMIV__base::GameScreenEnd
    void removeGameScreen() override;
    // PetHost
    std::shared_ptr<Kezmind> petSimulation() override;

    void boing(display::Event& event);

    // ---- Children drawn in the artwork (null when missing) ----
    std::shared_ptr<display::MovieClip> holderBG() const;
    std::shared_ptr<display::MovieClip> holderFG() const;
    std::shared_ptr<display::DisplayObjectContainer> holderMIV() const;
    std::shared_ptr<display::DisplayObjectContainer> toysBG() const;
    std::shared_ptr<display::DisplayObjectContainer> toysFG() const;
    std::shared_ptr<display::DisplayObjectContainer> holderBTNs() const;
    std::shared_ptr<display::MovieClip> topIcons() const;
    std::shared_ptr<display::MovieClip> bottomIcons() const;
    std::shared_ptr<display::DisplayObjectContainer> holderIGM() const;
    std::shared_ptr<display::DisplayObjectContainer> holderTopMenus() const;
    std::shared_ptr<display::DisplayObjectContainer> holderCamera() const;
    std::shared_ptr<display::DisplayObjectContainer> stasisHolder() const;
    std::shared_ptr<display::DisplayObject> stasisBtn() const;

    // ---- Fields ----
    std::shared_ptr<Miv> miv;
    std::shared_ptr<StasisPod> stasisPod;
    std::shared_ptr<display::DisplayObject> charger, store, workshop;
    std::shared_ptr<Arcade> arcade;
    std::shared_ptr<GameMenu> gameMenu;
    std::shared_ptr<SettingsMenu> settingsMenu;
    std::shared_ptr<WalletOverlay> walletOverlay;
    std::shared_ptr<display::DisplayObject> toyBoxOverlay, cameraOverlay;
    std::shared_ptr<MessageBox> newMsg;
    bool menusVisible = true;
    double gamescreenGUIButtonHeightAndWidth = 60;

    std::shared_ptr<StdInvisBtn> gameMenuBTN, walletBTN, toyBoxBTN, settingsMenuBTN;
    std::shared_ptr<StdInvisBtn> cameraBTN, chargerBTN, arcadeBTN, workshopBTN, storeBTN;
    std::vector<std::shared_ptr<StdInvisBtn>> gamescreenGUIButtons;
    std::shared_ptr<StdFaderIn> faderIn;

private:
    void guiClicked(display::MouseEvent& event);
    void stasisClicked(display::MouseEvent& event);
    void onToggleMenuIcons(display::Event& event) { showHideAllIcons(&event); }
    void onToggleTopMenuIcons(display::Event& event) { showHideTopIconsOnly(&event); }
    void onHideBottom(display::Event& event) { hideBottomIconsOnGameLaunchHandler(&event); }
    void onShowBottom(display::Event& event) { showBottomIconsOnGameLaunchHandler(&event); }
    void openTopMenu(const std::shared_ptr<display::DisplayObject>& menu);
    void openInGameMenu(const std::shared_ptr<display::DisplayObject>& menu);
    void openCamera();
    void showStasisButton();
    bool podInPlace() const;
    void setBottomButtonsVisible(bool visible);
    void setTopButtonsVisible(bool visible);
    static void closeSilently(const std::shared_ptr<display::DisplayObject>& menu);
    template <class T>
    std::shared_ptr<T> child(const char* name) const;

    bool setUp_ = false;
    bool removed_ = false;
};
