/*
 * Keeps the balance and its totals in KezMain, checking each amount before any of them changes.
 * Counted from setStartingDataBits, each accepted update keeps the balance at income less spend,
 * and income at earned plus purchased, apart from rounding.
 */
#include "controllers/WalletController.h"

#include <cmath>

#include "KezMain.h"
#include "controllers/SFXController.h"

namespace {
bool acceptable(kez::Number amount) {
    // Infinity would pass the comparison with 0, so isfinite has to refuse it.
    return std::isfinite(amount) && amount >= 0;
}
}  // namespace

bool WalletController::setStartingDataBits(kez::Number amount) {
    if (!acceptable(amount)) return false;
    KezMain::currentDataBits = amount;
    KezMain::incomeToDate = amount;
    KezMain::earnedBits = amount;
    KezMain::spendToDate = KezMain::RESET_VALUE_FOR_WALLET;
    KezMain::purchasedBits = KezMain::RESET_VALUE_FOR_WALLET;
    return true;
}

kez::Number WalletController::getDataBits() {
    return KezMain::currentDataBits;
}
kez::Number WalletController::getEarned() {
    return KezMain::earnedBits;
}
kez::Number WalletController::getSpend() {
    return KezMain::spendToDate;
}
kez::Number WalletController::getPurchased() {
    return KezMain::purchasedBits;
}

bool WalletController::updateDataBits(kez::Number amount, bool income, bool earned) {
    if (!acceptable(amount)) return false;
    if (income) {
        // Played after the amount check, so a refused receipt is silent; a receipt of 0 still
        // sounds.
        SFXController::playSFX(COIN_SOUND);
        KezMain::currentDataBits += amount;
        KezMain::incomeToDate += amount;
        if (earned)
            KezMain::earnedBits += amount;
        else
            KezMain::purchasedBits += amount;
        return true;
    }
    // Written so that a balance that is not a number covers no spend either.
    if (!(amount <= KezMain::currentDataBits)) return false;
    // Spending the exact balance is accepted and leaves 0. The earned flag plays no part in a
    // spend.
    KezMain::currentDataBits -= amount;
    KezMain::spendToDate += amount;
    return true;
}
