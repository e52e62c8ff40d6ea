#pragma once
// The one place where play changes the player's dataBits: the balance and its four running
// totals, all held in KezMain.
#include "KezTypes.h"

class WalletController {
public:
    static constexpr const char* COIN_SOUND = "135936_collectcoin";

    // Balance, income and earned become amount; spent and purchased 0. A negative or
    // non-finite amount is refused (false) and changes nothing.
    static bool setStartingDataBits(kez::Number amount);

    static kez::Number getDataBits();
    static kez::Number getEarned();
    static kez::Number getSpend();
    static kez::Number getPurchased();

    // A receipt (income true, with the coin sound) or a spend. Refused, with no change and no
    // sound, when the amount is negative or not finite, or when a spend exceeds the balance:
    // the caller learns it from the result and shows its own refusal.
    static bool updateDataBits(kez::Number amount, bool income, bool earned = true);
};
