/*
 * Computes the deal, the end score and the closing text from its arguments alone, so nothing is
 * kept between calls. The multiplier that endScore returns belongs with its score in gameOverText,
 * which divides it out again to show the worth. darkFigures then finds two of the figures in the
 * plain form of that text.
 */
#include "games/CardMatchRules.h"

#include <cmath>
#include <cstdio>

#include "AllGameText.h"
#include "reuse/GameRandom.h"
#include "reuse/TextJoins.h"

namespace {

std::string text(const char* key) {
    return AllGameText::textOrEmpty(key);
}

std::string figure(const std::string& value, const char* colour = "#00FF33") {
    return std::string("<font size=\"24\" color=\"") + colour + "\">" + value + "</font>";
}

}  // namespace

CardMatchRules::RandomFraction CardMatchRules::defaultRandom() {
    return GameRandom::fraction;
}

std::vector<int> CardMatchRules::dealFaces(const RandomFraction& random) {
    std::vector<int> deck;
    for (int face = 0; face < FACES; ++face) deck.insert(deck.end(), {face, face});
    std::vector<int> dealt;
    while (!deck.empty()) {
        // A source that strays outside [0, 1) still picks a card that is there.
        double f = random ? random() : 0.0;
        // The negated test also catches a fraction that is not a number.
        if (!(f >= 0.0)) f = 0.0;
        // With all 36 cards left, 0.5 gives index 18, which is face 9. A fraction of 1.0 gives 36,
        // and the next line brings it back to 35.
        auto index = static_cast<std::size_t>(std::floor(f * static_cast<double>(deck.size())));
        if (index >= deck.size()) index = deck.size() - 1;
        dealt.push_back(deck[index]);
        deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return dealt;
}

CardMatchRules::EndScore CardMatchRules::endScore(kez::Number score, std::int64_t elapsedMs,
                                                  int baseMultiplier) {
    // Both divisions drop the remainder, so 119,999 ms still counts as one minute.
    const std::int64_t minutes = (elapsedMs / 1000) / 60;
    // A base of 8 after 130 s gives 8 - 2 * 2 = 4, so a score of 300 becomes 1200.
    const std::int64_t m = baseMultiplier - MULTIPLIER_DROP_PER_MINUTE * minutes;
    EndScore end;
    if (m >= 1) {
        end.multiplier = static_cast<int>(m);
        end.score = score * static_cast<kez::Number>(m);
    } else {
        end.multiplier = 1;
        end.score = score;
    }
    // A negative score ends at 0, but the multiplier is still reported as applied.
    if (end.score < 0) end.score = 0;
    return end;
}

std::string CardMatchRules::worthText(kez::Number dataBitsEarned, int multiplier) {
    // Undoes the multiplication of endScore: 250 earned at multiplier 4 shows as 62.5. A
    // multiplier below 1 counts as 1, which also keeps 0 out of the division.
    const kez::Number worth = dataBitsEarned / (multiplier < 1 ? 1 : multiplier);
    if (worth == std::trunc(worth)) return TextJoins::numberText(worth);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", worth);
    return buf;
}

std::string CardMatchRules::gameOverText(const std::string& clockText, const std::string& scoreText,
                                         kez::Number dataBitsEarned, int multiplier) {
    return figure(text("mgCard_congrats")) + text("mgCard_completed") +
           figure(clockText, "#660066") + text("mgCard_youScored") + figure(scoreText) +
           text("mgCard_points") + figure(worthText(dataBitsEarned, multiplier)) +
           text("mgCard_multiplier") + figure(std::to_string(multiplier), "#660066") +
           text("mgCard_total") + figure(TextJoins::numberText(dataBitsEarned)) + " dataBits!";
}

std::vector<CardMatchRules::Span> CardMatchRules::darkFigures(const std::string& shown,
                                                              const std::string& clockText,
                                                              int multiplier) {
    std::vector<Span> spans;
    // Each figure follows the words on its own line of the catalogue's text.
    const auto after = [&](const char* key, const std::string& value) {
        std::string lead = text(key);
        const auto br = lead.rfind("<br/>");
        // The shown text holds no markup, so only the words after the last break, five characters
        // long, can be searched for.
        if (br != std::string::npos) lead = lead.substr(br + 5);
        // An empty figure would match on its lead alone and give an empty span.
        if (value.empty()) return;
        // Searching for the words and the figure together keeps a multiplier such as 4 from
        // matching the same digit in the score.
        const auto at = shown.find(lead + value);
        if (at == std::string::npos) return;
        // A lead of 2 bytes found at 40 with the figure "4" gives the span [42, 43).
        spans.push_back({at + lead.size(), at + lead.size() + value.size()});
    };
    after("mgCard_completed", clockText);
    after("mgCard_multiplier", std::to_string(multiplier));
    return spans;
}
