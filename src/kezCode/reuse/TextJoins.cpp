/*
 * Builds display strings by joining catalogue texts, looked up by key, with numbers, names and
 * colour markup. Nothing is kept between calls: a join looks its texts up again and returns a
 * finished string. Amounts of type `kez::Number` go through `numberText`, while counts and pages
 * go through `std::to_string`.
 */
#include "reuse/TextJoins.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "AllGameText.h"
#include "display/TextEscape.h"

namespace {

std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}

std::string run(const char* colour, const std::string& inner) {
    return std::string("<font color=\"") + colour + "\">" + inner + "</font>";
}

constexpr const char* GREEN = "#00ff00";
constexpr const char* RED = "#ff0000";
constexpr const char* NAME_PLACEHOLDER = "x_name__Holder_x";

}  // namespace

std::string TextJoins::numberText(kez::Number value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Below 1e21 a whole number has at most 21 digits, so with a sign and the end mark it needs 23
    // of the 32 characters.
    if (value == std::trunc(value) && std::fabs(value) < 1e21) {
        char buf[32];
        // Zero is rewritten because -0.0 equals 0 and would otherwise print as "-0".
        std::snprintf(buf, sizeof buf, "%.0f", value == 0 ? 0.0 : value);
        return buf;
    }
    char buf[64];
    // Gives the shortest digits that read back as the same value, such as "0.1"; whole numbers
    // from 1e21 up come here too, and 1e21 prints as "1e+21".
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::string TextJoins::dailyBonusMessage(kez::Number amount) {
    return text("dailyCongrats") + numberText(amount) + text("dailyRewardedBits");
}

// The type completes the key: a `gameType` of "X" looks up "GAMES_X".
std::string TextJoins::arcadeSubHeader(const std::string& gameType, int page) {
    return AllGameText::textOrEmpty("GAMES_" + gameType) + " - " + text("page") + " " +
           std::to_string(page);
}

std::string TextJoins::storeSubHeader(const std::string& category, int page) {
    return AllGameText::textOrEmpty("sp" + category) + " - " + text("page") + " " +
           std::to_string(page);
}

// Funds equal to the price count as enough: with a price of 150, funds of 150 show green and 149
// red.
std::string TextJoins::purchasePrice(kez::Number price, kez::Number funds) {
    return text("storePPPrice") + ": " + numberText(price) + ".00\n" + text("storePPFunds") + ": " +
           run(funds >= price ? GREEN : RED, numberText(funds) + ".00");
}

// `price` is for one item, so 3 at 25 are shown as 75; `balance` is shown as handed in, with
// nothing subtracted here.
std::string TextJoins::purchaseDone(int quantity, const std::string& itemName, kez::Number price,
                                    kez::Number balance) {
    return run(GREEN, text("storeControllerC")) + text("storeControllerYHP") + " " +
           run(GREEN, std::to_string(quantity) + " x " + itemName) + " " +
           text("storeControllerF") + " " + run(GREEN, numberText(price * quantity)) + " " +
           text("storeControllerYNH") + " " + run(GREEN, numberText(balance)) + " " +
           text("storeControllerDBL");
}

std::string TextJoins::purchaseRefused(int quantity, const std::string& itemName) {
    return run(RED, text("storeControllerS")) + text("storeControllerDHE") + ": " +
           run(RED, std::to_string(quantity) + " x " + itemName) + ". " +
           text("storeControllerEMDB");
}

// Exactly 1 takes the singular text; 0 takes the plural.
std::string TextJoins::chargerReadout(int chargesLeft) {
    return std::to_string(chargesLeft) +
           text(chargesLeft == 1 ? "chargerChargeRemaining" : "chargerChargesRemaining");
}

std::string TextJoins::biosFlashRefusal(int dependentParts) {
    return text("installPageCantInstall") + std::to_string(dependentParts);
}

std::string TextJoins::upgradePageHeader(const std::string& slotName) {
    return text("upgradePageHeader") + " : " + slotName;
}

std::string TextJoins::reflowRefusal(int kitsNeeded) {
    return text("serviceBayNotEnuf1") + std::to_string(kitsNeeded) + text("serviceBayNotEnuf2");
}

std::string TextJoins::endCardText(const std::string& petName) {
    std::string story = text("gameOverText");
    const std::string placeholder = NAME_PLACEHOLDER;
    const auto at = story.find(placeholder);
    // Replaces the first placeholder; a story without one is returned as it stands.
    if (at != std::string::npos)
        story.replace(at, placeholder.size(), display::escapeMarkup(petName));
    return story;
}

std::string TextJoins::cameraCaption(const std::string& kindName, const std::string& lifeStage,
                                     const std::string& age, const std::string& care,
                                     const std::string& mood, const std::string& condition) {
    return " Type: " + kindName + " | " + text("camera_lifeStage") + ": " + lifeStage + "<br/> " +
           text("camera_age") + ": " + age + "<br/> " + text("camera_state") + ": " + care + " | " +
           text("camera_mood") + ": " + mood + " | " + text("camera_condition") + ": " + condition +
           ".";
}

// The name is escaped because the line is markup, where a typed "<" would start a tag.
std::string TextJoins::cameraCountdown(const std::string& petName, int secondsLeft) {
    return text("camera_takingPick") + display::escapeMarkup(petName) + "<br/>" +
           text("camera_in") + std::to_string(secondsLeft) + " " + text("camera_seconds");
}

std::string TextJoins::walletLine(const std::string& labelKey, kez::Number amount) {
    return AllGameText::textOrEmpty(labelKey) + " = " + numberText(amount) + ".00";
}
