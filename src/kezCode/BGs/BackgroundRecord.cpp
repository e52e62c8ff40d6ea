/*
 * Passes the symbol to BackgroundArt and stores the three layer names unchecked; BackgroundBuilder
 * turns them into clips later.
 */
#include "BGs/BackgroundRecord.h"

#include <utility>

BackgroundRecord::BackgroundRecord(const std::string& symbol, std::string bgAnim,
                                   std::string overlay, std::string overlayAnim)
    : BackgroundArt(symbol),
      bgAnim(std::move(bgAnim)),
      overlay(std::move(overlay)),
      overlayAnim(std::move(overlayAnim)) {}
