#include "display/render/Damage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>
#include <utility>

#include "display/render/RenderMath.h"

namespace display::render {

namespace {

// The pixels an op can change: a plain blit only changes where its picture has ink.
void addTouched(const DrawOp& op, std::vector<PixelRect>& rects) {
    constexpr size_t MAX_AREAS = 256;  // beyond this, the bounds cost less to handle
    if (op.kind == DrawOp::Kind::Picture && op.plain && op.picture) {
        const auto& areas = op.picture->inked();
        if (areas.size() <= MAX_AREAS) {
            const int dx = static_cast<int>(op.matrix.tx), dy = static_cast<int>(op.matrix.ty);
            for (const auto& a : areas) {
                const PixelRect r = intersect({a.x + dx, a.y + dy, a.width, a.height}, op.bounds);
                if (!r.empty()) rects.push_back(r);
            }
            return;
        }
    }
    rects.push_back(op.bounds);
}

// A picture blitted on whole pixels that only moved changes, per inked area, what the area covers
// before and after: one rectangle each, as the two mostly overlap.
bool addMoved(const DrawOp& a, const DrawOp& b, std::vector<PixelRect>& rects) {
    constexpr size_t MAX_AREAS = 256;
    if (a.kind != DrawOp::Kind::Picture || b.kind != DrawOp::Kind::Picture || !a.plain ||
        !b.plain || !a.picture || a.picture != b.picture || a.alpha != b.alpha)
        return false;
    const auto& areas = a.picture->inked();
    if (areas.size() > MAX_AREAS) return false;
    const int ax = static_cast<int>(a.matrix.tx), ay = static_cast<int>(a.matrix.ty);
    const int bx = static_cast<int>(b.matrix.tx), by = static_cast<int>(b.matrix.ty);
    for (const auto& p : areas) {
        const PixelRect was = intersect({p.x + ax, p.y + ay, p.width, p.height}, a.bounds);
        const PixelRect is = intersect({p.x + bx, p.y + by, p.width, p.height}, b.bounds);
        const PixelRect both = unite(was, is);
        if (area(both) <= area(was) + area(is)) {
            if (!both.empty()) rects.push_back(both);
        } else {
            if (!was.empty()) rects.push_back(was);
            if (!is.empty()) rects.push_back(is);
        }
    }
    return true;
}

// The regions where two frames differ. Ops are matched by the object that drew them; a pixel
// must be drawn again when any op over it changed, appeared, went away or changed its place in
// the drawing order. Matched ops that keep their order are the longest run of old positions
// that rises through the new list; every other one counts as moved.
std::vector<PixelRect> changes(const std::vector<DrawOp>& before, const std::vector<DrawOp>& now) {
    std::vector<PixelRect> rects;
    // Most frames list the same objects in the same order: those pair off in step, and only
    // what is left is matched through a table.
    size_t same = 0;
    while (same < before.size() && same < now.size() && before[same].object == now[same].object &&
           sameOwner(before[same], now[same])) {
        if (!sameDrawing(before[same], now[same]) && !addMoved(before[same], now[same], rects)) {
            addTouched(before[same], rects);
            addTouched(now[same], rects);
        }
        ++same;
    }
    if (same == before.size() && same == now.size()) return rects;
    std::unordered_map<const DisplayObject*, size_t> oldIndex;
    oldIndex.reserve(before.size() - same);
    for (size_t i = same; i < before.size(); ++i) oldIndex.emplace(before[i].object, i);
    std::vector<char> oldUsed(before.size(), 0);
    std::vector<std::pair<size_t, size_t>> matched;  // (new index, old index)
    for (size_t j = same; j < now.size(); ++j) {
        auto it = oldIndex.find(now[j].object);
        if (it != oldIndex.end() && !oldUsed[it->second] && sameOwner(before[it->second], now[j])) {
            oldUsed[it->second] = 1;
            matched.emplace_back(j, it->second);
        } else {
            addTouched(now[j], rects);
        }
    }
    for (size_t i = same; i < before.size(); ++i)
        if (!oldUsed[i]) addTouched(before[i], rects);

    // Longest increasing run of old indexes, in new order.
    std::vector<size_t> tails, tailAt, prev(matched.size(), SIZE_MAX);
    for (size_t k = 0; k < matched.size(); ++k) {
        const size_t v = matched[k].second;
        size_t lo = 0, hi = tails.size();
        while (lo < hi) {
            const size_t mid = (lo + hi) / 2;
            if (tails[mid] < v)
                lo = mid + 1;
            else
                hi = mid;
        }
        if (lo > 0) prev[k] = tailAt[lo - 1];
        if (lo == tails.size()) {
            tails.push_back(v);
            tailAt.push_back(k);
        } else {
            tails[lo] = v;
            tailAt[lo] = k;
        }
    }
    std::vector<char> inOrder(matched.size(), 0);
    for (size_t k = tailAt.empty() ? SIZE_MAX : tailAt.back(); k != SIZE_MAX; k = prev[k])
        inOrder[k] = 1;
    for (size_t k = 0; k < matched.size(); ++k) {
        const DrawOp& a = before[matched[k].second];
        const DrawOp& b = now[matched[k].first];
        if (!inOrder[k] || (!sameDrawing(a, b) && !addMoved(a, b, rects))) {
            addTouched(a, rects);
            addTouched(b, rects);
        }
    }
    return rects;
}

// Joins rectangles that overlap or lie so close that one covers both for little more, and
// keeps their number small: a few larger rectangles clip and clear faster than many.
std::vector<PixelRect> merged(std::vector<PixelRect> rects, const PixelRect& frame) {
    std::vector<PixelRect> out;
    for (PixelRect r : rects) {
        r = intersect(r, frame);
        if (r.empty()) continue;
        bool joined = true;
        while (joined) {
            joined = false;
            for (size_t i = 0; i < out.size(); ++i) {
                const PixelRect u = unite(out[i], r);
                if (!intersect(out[i], r).empty() ||
                    area(u) <= (area(out[i]) + area(r)) * 17 / 16 + 256) {
                    r = u;
                    out.erase(out.begin() + static_cast<ptrdiff_t>(i));
                    joined = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    if (out.size() > 16) {
        // Join the pair that grows least, again and again: each rectangle keeps its best
        // partner, so a join only looks again at the rows it touched.
        const auto grow = [](const PixelRect& a, const PixelRect& b) {
            return area(unite(a, b)) - area(a) - area(b);
        };
        std::vector<size_t> partner(out.size());
        std::vector<long> cost(out.size());
        const auto refresh = [&](size_t i) {
            cost[i] = LONG_MAX;
            for (size_t j = 0; j < out.size(); ++j) {
                if (j == i) continue;
                const long g = grow(out[i], out[j]);
                if (g < cost[i]) {
                    cost[i] = g;
                    partner[i] = j;
                }
            }
        };
        for (size_t i = 0; i < out.size(); ++i) refresh(i);
        while (out.size() > 16) {
            size_t a = 0;
            for (size_t i = 1; i < out.size(); ++i)
                if (cost[i] < cost[a]) a = i;
            const size_t i = std::min(a, partner[a]), j = std::max(a, partner[a]);
            out[i] = unite(out[i], out[j]);
            out.erase(out.begin() + static_cast<ptrdiff_t>(j));
            cost.erase(cost.begin() + static_cast<ptrdiff_t>(j));
            partner.erase(partner.begin() + static_cast<ptrdiff_t>(j));
            for (size_t k = 0; k < out.size(); ++k) {
                if (k == i) continue;
                if (partner[k] == i || partner[k] == j) {
                    refresh(k);
                    continue;
                }
                if (partner[k] > j) --partner[k];
                const long g = grow(out[k], out[i]);
                if (g < cost[k]) {
                    cost[k] = g;
                    partner[k] = i;
                }
            }
            refresh(i);
        }
    }
    // Each rectangle is drawn on its own, so none may overlap another (what lies in both would
    // be blended twice).
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < out.size() && !joined; ++i)
            for (size_t j = i + 1; j < out.size() && !joined; ++j)
                if (!intersect(out[i], out[j]).empty()) {
                    out[i] = unite(out[i], out[j]);
                    out.erase(out.begin() + static_cast<ptrdiff_t>(j));
                    joined = true;
                }
    }
    return out;
}

}  // namespace

std::vector<PixelRect> damageBetween(const std::vector<DrawOp>& before,
                                     const std::vector<DrawOp>& now, const PixelRect& frame) {
    std::vector<PixelRect> damage = merged(changes(before, now), frame);
    // Filtered sampling steps along each row from where the row starts, so a turned or
    // scaled picture cut by a damaged rectangle would come out a shade off the whole one:
    // a rectangle that reaches such a picture takes in all of it.
    for (bool grown = true; grown;) {
        grown = false;
        for (const DrawOp& op : now) {
            if (op.plain || op.kind == DrawOp::Kind::Group || op.kind == DrawOp::Kind::Direct)
                continue;
            for (PixelRect& d : damage) {
                if (intersect(d, op.bounds).empty() || unite(d, op.bounds) == d) continue;
                d = unite(d, op.bounds);
                grown = true;
            }
        }
        if (grown) damage = merged(damage, frame);
    }
    return damage;
}

}  // namespace display::render
