#pragma once
// The places where the game joins catalogue texts with numbers and names. Each join returns the
// markup a text field or message box shows; a name the player typed is escaped before it goes in.
#include <string>

#include "KezTypes.h"

class TextJoins {
public:
    TextJoins() = delete;

    // A number as the game writes it: whole numbers without decimals, others in their shortest
    // decimal form.
    static std::string numberText(kez::Number value);

    // The daily login bonus message box.
    static std::string dailyBonusMessage(kez::Number amount);

    // "PUZZLE GAMES - PAGE 1": the arcade's header for a category tab and a page counted from 1.
    static std::string arcadeSubHeader(const std::string& gameType, int page);
    // The store sub-page header for a store category and a page counted from 1.
    static std::string storeSubHeader(const std::string& category, int page);

    // The purchase page's price lines; the funds are green when they cover the price, else red.
    static std::string purchasePrice(kez::Number price, kez::Number funds);
    // The message after a purchase; the balance is the one after paying.
    static std::string purchaseDone(int quantity, const std::string& itemName, kez::Number price,
                                    kez::Number balance);
    // The message when the funds do not cover a purchase.
    static std::string purchaseRefused(int quantity, const std::string& itemName);

    // The recharge button's readout of the charges left in a rechargeable battery.
    static std::string chargerReadout(int chargesLeft);
    // The refusal to uninstall the BIOS flash while fitted parts still need it.
    static std::string biosFlashRefusal(int dependentParts);
    // The upgrade page header once a slot is chosen.
    static std::string upgradePageHeader(const std::string& slotName);
    // The refusal to reflow with too few reflow kits.
    static std::string reflowRefusal(int kitsNeeded);

    // The end card's story text for the pet that died.
    static std::string endCardText(const std::string& petName);

    // The camera's caption lines under the picture.
    static std::string cameraCaption(const std::string& kindName, const std::string& lifeStage,
                                     const std::string& age, const std::string& care,
                                     const std::string& mood, const std::string& condition);
    // The camera's countdown line.
    static std::string cameraCountdown(const std::string& petName, int secondsLeft);

    // One wallet line: its label (a "wallet_" key), " = ", the amount, ".00".
    static std::string walletLine(const std::string& labelKey, kez::Number amount);
};
