#pragma once
// The charger: the in-game menu in which the player drags owned batteries onto the pet's open
// drawer. One tile per battery kind with a count; a drop that fits takes one unit from the live
// battery list, applies the battery's happiness and corrosion and charges the pet. While a
// rechargeable battery sits in the drawer, its recharge button spends one of its charges a tap.
//
// The pet's life-stage clip finds the charger as "charger" in the game screen's holderIGM and
// calls in through ChargerScreen, also after the charger has closed (those calls do nothing).
#include <memory>
#include <string>
#include <vector>

#include "GameScreen.h"
#include "display/Event.h"
#include "display/MouseEvent.h"
#include "display/MovieClip.h"
#include "mivTypes/SVSynthMIV__base.h"
#include "reuse/StdInvisBtn.h"

class BatteryItem;
class ConsumablesInventoryItem;
class MessageBox;
class Miv;

class Charger : public display::MovieClip,
                public SVSynthMIV__base::ChargerScreen,
                public GameScreen::HeldMenu {
public:
    static constexpr const char* SYMBOL = "Charger";
    static constexpr const char* TOGGLE_TOP_MENU_ICONS = "toggleTopMenuIcons";
    static constexpr double TILE_SCALE = 0.25;
    static constexpr int TILES_PER_ROW = 6;

    Charger();

    // ---- Public operations ----
    void addInventoryItemListeners(const std::shared_ptr<ConsumablesInventoryItem>& tile);
    void removeInventoryItemListeners();
    void updateChargeReadout() override;
    void closeAfterInitialRecharge() override;
    // The close button passes its tap, the game screen's clean-up null; only a tap sends
    // "toggleTopMenuIcons".
    void closeThis(display::Event* event) override;
    void removeRCListener() override;

    // The artwork's parts the pet's clip moves; null when missing.
    std::shared_ptr<display::MovieClip> rechargeButton() const;
    std::shared_ptr<display::MovieClip> hitTester() const;
    std::shared_ptr<display::MovieClip> invHitTester() const;
    std::shared_ptr<display::DisplayObjectContainer> inventory() const;

    std::shared_ptr<StdInvisBtn> topBlocker;
    std::shared_ptr<StdInvisBtn> bottomBlocker;
    std::shared_ptr<StdInvisBtn> closeBtn;
    std::shared_ptr<StdInvisBtn> rechargeBtn;
    std::shared_ptr<StdInvisBtn> stripArea;
    std::shared_ptr<MessageBox> newMsg;

    bool isClosed() const { return closed_; }
    bool rechargeWired() const { return rechargeWired_; }
    // The tile of a battery kind in the strip, or null.
    std::shared_ptr<ConsumablesInventoryItem> tileFor(const std::string& reference) const;

private:
    void init(display::Event& event);
    void setup();
    void buildTiles();
    void clearTiles();
    void checkRechargeable();
    void wireRecharge();
    void unwireRecharge();
    void dropRechargeable();
    void showMessage(const std::string& key);
    void sendToggle();

    void onClose(display::MouseEvent& tap);
    void onTilePress(display::MouseEvent& press);
    void onRelease(display::MouseEvent& release);
    void onRecharge(display::MouseEvent& tap);
    void stopDragging();
    void putBack();
    void acceptBattery(const std::shared_ptr<BatteryItem>& battery);

    // The pet display on the game screen (the parent of the charger's holder), or null.
    Miv* pet() const;
    std::shared_ptr<BatteryItem> makeBattery(const std::string& reference) const;

    kez::RefListPtr batteries_;
    std::string dragReference_;
    std::shared_ptr<display::Sprite> dragItem_;
    double dragStartX_ = 0;
    double dragStartY_ = 0;
    std::string rechargeClass_;
    std::shared_ptr<ConsumablesInventoryItem> lastTile_;
    std::weak_ptr<display::Stage> dragStage_;
    bool started_ = false;
    bool closed_ = false;
    bool rechargeWired_ = false;
};
